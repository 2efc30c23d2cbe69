#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UiButton.h"
#include "shared/Tags.h"

namespace tw {

/// Presses a button when its object enters a 2D area tagged "RoadDestroy" (as a player's
/// press would).
class DestroyRoad2D : public Behaviour<DestroyRoad2D> {
 public:
  Ref<UiButton> ButtonTarget;

  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.gameObject()->CompareTag(Tags::kRoadDestroy) && ButtonTarget) ButtonTarget->onClick.Invoke();
  }
  void VisitRefs(RefVisitor& v) override { v(ButtonTarget); }
};

}  // namespace tw
