#include "editing/UndoButton.h"

#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {
bool Building() { return BridgeSetup::Instance && !BridgeSetup::Instance->OnOff2; }
}  // namespace

void UndoButton::VisitRefs(RefVisitor& v) { v(undo); }

const MethodTable* UndoButton::Methods() const {
  static const MethodTable table = MakeMethods<UndoButton>({{"Undo", &UndoButton::Undo}});
  return &table;
}

void UndoButton::Undo() {
  if (Building()) Operations::Undo();
}

void UndoButton::CheckOperationNum(ICommand*) {
  if (undo) undo->interactable = Operations::commandsNum() > 0;
}

// The shortcut does what a press of the button would: nothing while something covers the
// button (a dialog, or a lesson step that shuts it).
bool UndoButton::Pressable() {
  auto* ui = engine().GetSystem<UiSystem>();
  auto* rect = gameObject()->GetComponent<UiRect>();
  return !ui || !rect || ui->ObjectAt(rect->screenCenter()) == gameObject();
}

void UndoButton::Update() {
  Input& input = engine().input();
  if (input.GetKeyDown(KeyCode::Z) && input.GetKey(KeyCode::LeftControl) && engine().clock().timeScale() > 0 && Pressable())
    Undo();
  CheckOperationNum();
}

}  // namespace tw
