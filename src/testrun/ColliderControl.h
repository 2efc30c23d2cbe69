#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BoxCollider;

/// On a road beam's end body: the deck the vehicle drives on, a box collider along the
/// beam that exists only during the test run.
class ColliderControl : public Behaviour<ColliderControl> {
 public:
  Ref<GameObject> BaseBeam;  ///< the beam body
  Ref<GameObject> Object3D;  ///< the deck's 3D look
  bool Road = true;
  float CenterXpos = 0, SizeXscale = 0.3f;  ///< across the deck, m
  float CenterYpos = 0.5f, SizeYscale = 1;  ///< along it, × beam length

  void Excute();
  void InPlay();
  void InSetup();
  void VisitRefs(RefVisitor& v) override {
    v(BaseBeam);
    v(Object3D);
    v(deck_);
  }

 private:
  bool Flipped() const;
  Ref<BoxCollider> deck_;
};

}  // namespace tw
