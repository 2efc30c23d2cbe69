/*
 * Takes back a creation by destroying the object; if the receiver is already gone, Execute does
 * nothing.
 */
#include "editing/Undo/CreateObjectCommand.h"

#include "platform/engine/World.h"

namespace tw {

std::string CreateObjectCommand::CommandDescription() const {
  return "创建了物体 " + (receiver_ ? receiver_->name() : std::string());
}

void CreateObjectCommand::Execute() {
  if (receiver_) receiver_->world().Destroy(receiver_.get());
}

}  // namespace tw
