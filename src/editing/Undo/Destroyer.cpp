#include "editing/Undo/Destroyer.h"

#include "construction/BridgeBeam.h"
#include "construction/CheckerPoint.h"
#include "editing/Undo/DestroyObjectCommand.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/World.h"

namespace tw {

void Destroyer::TellCheckers() {
  for (auto* o : {Obj1.get(), Obj2.get()})
    if (o)
      if (auto* checker = o->GetComponent<CheckerPoint>()) checker->Destroyer();
}

void Destroyer::DestroyObject() {
  TellCheckers();
  gameObject()->world().Destroy(gameObject());
  Undo = true;
}

void Destroyer::DestroyObjectUndo() {
  // A beam rejected by two checks in one release is thrown away once: a second rejection
  // would take an older beam's undo entry and remove that beam as well.
  if (Undo) return;
  TellCheckers();
  gameObject()->world().Destroy(gameObject());
  Operations::Undo();
  Undo = true;
}

void Destroyer::ForUndoOnly() {
  if (!Undo) DestroyObject();
}

void Destroyer::DeleteUndoable() {
  if (Undo || !gameObject()->activeSelf()) return;
  TellCheckers();  // while still active: an inactive checker does not count down
  if (auto* beam = gameObject()->GetComponent<BridgeBeam>()) beam->Refund();
  gameObject()->SetActive(false);
  Operations::RegisterUndo(std::make_unique<DestroyObjectCommand>(gameObject()));
}

void Destroyer::Restored() {
  for (auto* o : {Obj1.get(), Obj2.get()})
    if (o)
      if (auto* checker = o->GetComponent<CheckerPoint>()) checker->InPosition();
  if (auto* beam = gameObject()->GetComponent<BridgeBeam>()) beam->Recharge();
}

void UndoDestroy::OnDestroy() {
  if (Beam)
    if (auto* d = Beam->GetComponent<Destroyer>()) d->ForUndoOnly();
}

}  // namespace tw
