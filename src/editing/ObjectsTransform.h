#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Moves its object and records one undo step per drag: the first move of a drag
/// snapshots the object's state, StopMove ends the drag.
class ObjectsTransform : public Behaviour<ObjectsTransform> {
 public:
  bool moving = false;

  /// Moves the world position by (dx, dy, dz) m.
  void Moving(float dx, float dy, float dz);
  void StopMove() { moving = false; }
};

}  // namespace tw
