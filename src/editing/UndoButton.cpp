#include "editing/UndoButton.h"

#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"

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

void UndoButton::Update() {
  Input& input = engine().input();
  if (input.GetKeyDown(KeyCode::Z) && input.GetKey(KeyCode::LeftControl) && engine().clock().timeScale() > 0) Undo();
  CheckOperationNum();
}

}  // namespace tw
