#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class ICommand;
class UiButton;

/// The building screen's undo button: takes back the newest change on the undo stack, and
/// Ctrl+Z does the same on a desktop. The button can be pressed exactly while the stack
/// holds something; neither acts during the test run, and the shortcut not while the button
/// is covered.
class UndoButton : public Behaviour<UndoButton> {
 public:
  Ref<UiButton> undo;

  void Undo();
  /// Follows the stack's size (the signature of the stack's two events).
  void CheckOperationNum(ICommand* command = nullptr);
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  bool Pressable();
};

}  // namespace tw
