#pragma once
#include "construction/EndHinge.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class AudioManager;
class BridgeBeam;
class ExplosionScript;

/// A beam end body's trigger-driven hinge: entering a node's left body ("DetectPoint") at or
/// left of the beam's centre, a node's right body ("DetectPoint1") right of it, or an anchor
/// ("AnchorPoint") hinges the end to it; entering a hinge-marked node ("TrigRed") records on
/// which side of it the beam lies, for the joint shown in the test run. A break sounds, shows
/// the break effect and is logged.
class PointDetectSnap3D : public Behaviour<PointDetectSnap3D> {
 public:
  // ----- template -----
  Ref<GameObject> BeamSetup;   ///< the beam's root
  Ref<GameObject> Beam;        ///< the beam body
  Ref<GameObject> explodeObj;  ///< carries the end's ExplosionScript
  float TargetForce = 10000;   ///< N, break force and torque in the test run

  // ----- run-time state -----
  Ref<BridgeBeam> Setup;
  Ref<ExplosionScript> Explode;
  Ref<AudioManager> Audio;
  float VektorBeam = 0;   ///< world x of the beam body, each frame
  float VektorOther = 0;  ///< world x of the last node point entered
  EndHinge _hinge;  ///< its own hinge
  bool Broken = false, AnchorPointBool = false, RedTagKanan = false, RedTagKiri = false;
  Vec3 originalPos{};

  HingeJoint* hinge() const { return _hinge.get(); }
  void Play();
  void Draw();
  void DrawBroke();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnJointBreak(float breakForce) override;
  void VisitRefs(RefVisitor& v) override {
    v(BeamSetup);
    v(Beam);
    v(explodeObj);
    v(Setup);
    v(_hinge.joint);
    v(Explode);
    v(Audio);
  }

 private:
  void HingeTo(GameObject* other);
};

}  // namespace tw
