#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BoxCollider;
class Collider;
class BridgeSetup;
class MoveShip;

/// On a road beam's end body: the deck the vehicle drives on, a box collider along the
/// beam that exists only during the test run. On a hydraulic-span stage the deck carries
/// the vehicle only once the ship has passed. Only the vehicles' wheels ride on it: anything
/// else that runs into it (a vehicle's body, a trailer, the ship) passes through from then on.
class ColliderControl : public Behaviour<ColliderControl> {
 public:
  Ref<GameObject> BaseBeam;  ///< the beam body
  Ref<GameObject> Object3D;  ///< the deck's 3D look
  bool Road = true;
  float CenterXpos = 0, SizeXscale = 0.3f;  ///< across the deck, m
  float CenterYpos = 0.5f, SizeYscale = 1;  ///< along it, × beam length

  // ----- run-time state -----
  Ref<BridgeSetup> _setup;
  Ref<MoveShip> _ship;

  void Excute();
  void InPlay();
  void InSetup();
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void VisitRefs(RefVisitor& v) override {
    v(BaseBeam);
    v(Object3D);
    v(_setup);
    v(_ship);
    v(deck_);
    for (auto& c : ignored_) v(c);
  }

 private:
  bool Flipped() const;
  bool HydraulicSpan() const;
  Ref<BoxCollider> deck_;
  std::vector<Ref<Collider>> ignored_;  // what passes through the deck in this run
};

}  // namespace tw
