#pragma once
#include "construction/EndHinge.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeBeam;

/// The simple end joint of a beam whose template sets `NonHydroMap` (on its end bodies): its
/// own hinge joins the node body ("DetectPoint") or anchor ("AnchorPoint") the end enters;
/// the beam sets its test-run break force through Play and makes it unbreakable again
/// through Draw / DrawBroke.
class PointDetect3DNon : public Behaviour<PointDetect3DNon> {
 public:
  // ----- template -----
  Ref<GameObject> BeamSetup;  ///< the beam's root
  float TargetForce = 10000;  ///< N, break force and torque in the test run

  // ----- run-time state -----
  Ref<BridgeBeam> Setup;
  EndHinge _hinge;  ///< its own hinge
  bool Broken = false;           ///< its joint broke in this run
  bool AnchorPointBool = false;  ///< the end touches an anchor point
  Vec3 originalPos{};

  HingeJoint* hinge() const { return _hinge.get(); }
  void Play();
  void Draw();
  void DrawBroke();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnJointBreak(float breakForce) override;
  void VisitRefs(RefVisitor& v) override {
    v(BeamSetup);
    v(Setup);
    v(_hinge.joint);
  }

 private:
  bool BeamBuilding() const;
};

}  // namespace tw
