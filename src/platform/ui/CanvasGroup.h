#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Fades and gates a whole UI subtree. Alpha multiplies down through nested groups;
/// a group that is not `interactable` or does not `blocksRaycasts` lets the pointer through
/// to whatever lies below it (other UI or the world), for every widget inside it.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  // ----- template -----
  float alpha = 1;  ///< 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace tw
