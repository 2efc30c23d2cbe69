#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class ExplosionScript;

/// On a beam body: a beam that hits landscape tagged "BeamDestroyCollider" breaks with the
/// break effect. Enabled with its beam, so only while building.
class CollideSame : public Behaviour<CollideSame> {
 public:
  // ----- template -----
  Ref<GameObject> BeamSetup;  ///< the beam's root
  Ref<GameObject> explObj;    ///< carries the beam's ExplosionScript

  // ----- run-time state -----
  Ref<ExplosionScript> _explode;
  Ref<BridgeBeam> _beam;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void VisitRefs(RefVisitor& v) override {
    v(BeamSetup);
    v(explObj);
    v(_explode);
    v(_beam);
  }
};

}  // namespace tw
