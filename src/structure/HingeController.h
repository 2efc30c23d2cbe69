#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "services/AudioManager.h"

namespace tw {

class ExplosionScript;

/// On a beam end body with a breakable hinge: when the hinge breaks, sounds, marks the end
/// broken, shows the break effect and hides the end's joint mesh.
class HingeController : public Behaviour<HingeController> {
 public:
  Ref<GameObject> Checker2D;   ///< the end's checker (CheckerPoint)
  Ref<GameObject> explodeObj;  ///< carries the ExplosionScript
  Ref<GameObject> BeamSetup;   ///< the beam object
  Ref<GameObject> Pack3D;      ///< end mesh hidden on a break
  bool Broken = false;

  void Start() override;
  void OnJointBreak(float breakForce) override;
  void VisitRefs(RefVisitor& v) override {
    v(Checker2D);
    v(explodeObj);
    v(BeamSetup);
    v(Pack3D);
    v(_audio);
  }

 private:
  Ref<AudioManager> _audio;
};

}  // namespace tw
