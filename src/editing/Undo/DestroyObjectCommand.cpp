#include "editing/Undo/DestroyObjectCommand.h"

#include "editing/Undo/Destroyer.h"
#include "platform/engine/World.h"

namespace tw {

std::string DestroyObjectCommand::CommandDescription() const {
  return "消除了物体 " + (receiver_ ? receiver_->name() : std::string());
}

void DestroyObjectCommand::Execute() {
  GameObject* o = receiver_.get();
  if (!o) return;
  o->SetActive(true);
  // A beam shown again joins its nodes and is charged again, as when it was placed.
  if (auto* d = o->GetComponent<Destroyer>()) d->Restored();
}

void DestroyObjectCommand::DestroyCommand() {
  if (GameObject* o = receiver_.get()) o->world().Destroy(o);
}

}  // namespace tw
