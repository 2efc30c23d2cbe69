#pragma once
#include "editing/Undo/ICommand.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A removal that can be taken back: the receiver was hidden, not destroyed. Undoing it
/// shows the receiver again; falling off the stack destroys it for good.
class DestroyObjectCommand : public ICommand {
 public:
  explicit DestroyObjectCommand(GameObject* receiver) : receiver_(receiver) {}
  std::string CommandDescription() const override;
  void Execute() override;
  void DestroyCommand() override;
  GameObject* receiver() const { return receiver_.get(); }

 private:
  Ref<GameObject> receiver_;
};

}  // namespace tw
