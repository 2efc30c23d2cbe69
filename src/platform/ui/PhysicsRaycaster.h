#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace tw {

/// Put on a camera to let the pointer reach 3D colliders: when the primary pointer is not
/// over UI, the UI system casts a ray from the main camera through it against the colliders
/// whose layer is in `eventMask`, and the object hit receives OnPointerEnter / Exit / Down /
/// Up / Click like a UI element (enter and exit also go to its parents).
class PhysicsRaycaster : public Behaviour<PhysicsRaycaster> {
 public:
  // ----- template -----
  std::uint32_t eventMask = ~0u;  ///< layer bits of the colliders that take pointer events
};

}  // namespace tw
