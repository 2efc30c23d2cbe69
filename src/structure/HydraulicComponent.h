#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class HingeController;
class HydroStart;
class MoveShip;
class SpringJoint;

/// The actuator of a hydraulic ram, on the ram's end body that carries the spring joint.
/// The spring's min and max distance are both the ram's length, so the ram is a rod whose
/// length the game changes: in the test run a normal ram first extends to `LengthMust` × its
/// length and later comes back past it; a reversed ram first retracts to `LengthMust2` × and
/// then extends back. Each ram reports to the ship when it is fully out and when it is back.
class HydraulicComponent : public Behaviour<HydraulicComponent> {
 public:
  // ----- template -----
  Ref<SpringJoint> Spring;        ///< the ram's spring joint (on this object)
  Ref<GameObject> SpringTarget;   ///< whose body the spring connects to (the other end)
  Ref<GameObject> Cosmetic3D;     ///< the ram's 3D dressing
  bool IsReversed = false;        ///< a reversed ram ("down" first)
  float Increase = 0.5f;          ///< stroke speed, m/s
  bool OnOff4 = false;            ///< while set, the building length is not re-applied

  // ----- run-time state -----
  bool OnOff2 = false;            ///< copy of the stage's test-run flag
  bool WakeUp = false;            ///< the body was woken in the current stroke
  bool stopplus = false;          ///< first stroke finished
  bool stopmin = false;           ///< second stroke finished
  bool stopmid = false;           ///< first stroke passed its 90 % mark
  bool CekPlus = false, CekMin = false;  ///< already counted by the ship (out, back)
  float LengthMust = 1;           ///< a normal ram extends to this × its length
  float LengthMust2 = 1;          ///< a reversed ram retracts to this × its length
  float Penambahan = 0;           ///< m, half the stroke so far in this run (drives the dressing)
  bool IsBroken = false;          ///< copy of this end's HingeController.Broken
  float SpringValue = 0, DamperValue = 0, MaxDistValue = 0, MinDistValue = 0, ToleranceValue = 0;  ///< recorded at creation
  Ref<BridgeBeam> suwo;           ///< the ram's beam
  Ref<BridgeSetup> Setup;
  Ref<MoveShip> Ship;
  Ref<HydroStart> ScriptHydro;

  /// Stroke limits as multiples of the built length `length` (m).
  static float ExtendFactor(float length);
  static float RetractFactor(float length);

  /// After the beam made a fresh spring for a broken ram: the recorded settings again.
  void ResetBroke();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void Stroke(float signedSpeed, float dt);
  void RunStrokes(SpringJoint& spring, float length, float dt);
  void CountForShip();
  void Idle(SpringJoint* spring, float length);
  Ref<HingeController> hinge_;
  bool breakReported_ = false;  // the ship heard of this run's break
};

}  // namespace tw
