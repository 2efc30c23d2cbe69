#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// An anchor part that beam end points touch: shows its test-run joint while touched.
class AnchorSnap : public Behaviour<AnchorSnap> {
 public:
  Ref<GameObject> Obj3D;
  bool IsActive = false;
  int inTrigger = 0;

  void IsTouch() { IsActive = true; }
  void NonTouch() { IsActive = false; }
  void Trigger() { IsActive = inTrigger > 0; }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void VisitRefs(RefVisitor& v) override { v(Obj3D); }
};

}  // namespace tw
