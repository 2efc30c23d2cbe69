/*
 * Shifts an object during a drag and registers a single undo step for it.
 */
#include "editing/ObjectsTransform.h"

#include <memory>

#include "editing/Undo/ObjectStateCommand.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/GameObject.h"

namespace tw {

void ObjectsTransform::Moving(float dx, float dy, float dz) {
  // The snapshot must come before the position changes, or undo would not return to the drag's
  // start.
  if (!moving) {
    moving = true;
    Operations::RegisterUndo(std::make_unique<ObjectStateCommand>(gameObject()));
  }
  transform().set_position(transform().position() + Vec3{dx, dy, dz});
}

}  // namespace tw
