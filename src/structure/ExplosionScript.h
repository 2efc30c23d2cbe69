#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The break effect at a beam end: shown on a break, hidden when the test run ends.
class ExplosionScript : public Behaviour<ExplosionScript> {
 public:
  Vec3 offset{};
  Ref<GameObject> target;
  Ref<GameObject> ExpObject;
  bool _active = false;

  void Explode();
  void ResetExplode();
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(target);
    v(ExpObject);
  }
};

}  // namespace tw
