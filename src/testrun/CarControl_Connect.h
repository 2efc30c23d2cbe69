#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vec3.h"

namespace tw {

class VehicleKit;
class NewPower;
class Adjust_Vehicle;
class GameObject;

/// The test vehicle's driver: every physics step it turns the pedal state and the test-run
/// state of its NewPower into an acceleration and a brake command for the vehicle kit,
/// through a simulated gearbox. The lead vehicle follows the pedals; any other vehicle keeps
/// its gap to the lead one.
class CarControl_Connect : public Behaviour<CarControl_Connect> {
 public:
  // ----- template -----
  Ref<VehicleKit> _car;
  Ref<NewPower> _power;
  Ref<Adjust_Vehicle> _adjustVehicleScript;
  bool UniformTuning = false;     ///< editing the gas power rescales the other powers
  float ManualGasPower = 20;      ///< forward power factor
  float ManualBrakePower = 40;    ///< full brake command
  float ManualReversePower = 5;   ///< reverse power factor
  float EngineBrakePower = 2;     ///< brake command while coasting (stage value)
  float ReverseActivationThreshold = 0.5f;  ///< readout only: the speed thresholds are a fixed 0.5
  float _lastGasPower = 20;
  Ref<GameObject> FollowTarget;   ///< the vehicle a follower chases
  float FollowTargetGap = 6;      ///< m
  float EmergencyBrakeGap = 2;    ///< m
  float FollowerGasPower = 15;
  float FollowerBrakePower = 1;
  float Kp = 0.5f, Kd = 0.3f;
  float GearTransitionDelay = 1;  ///< s to engage a drive direction from standstill

  // ----- run-time state -----
  bool IsAirBraking = false;      ///< a hard brake against the travel direction
  int CurrentGear = 1;            ///< 0 reverse, 1..MaxGear forward
  int MaxGear = 0;
  float EngineRPM = 1000;
  float IdleRPM = 1000, MaxRPM = 6000;
  float ShiftUpRPM = 5200, ShiftDownRPM = 3500;
  float FinalDriveMultiplier = 1;
  float RPMSensitivity = 150;     ///< engine speed per unit of road speed and ratio
  float ShiftDelayDuration = 0.35f;  ///< s of traction cut after an up-shift (half after a down-shift)
  std::vector<float> GearRatios;  ///< reverse first, then gears 1..MaxGear
  bool IgnitionEngine = false;
  bool isTruckTrailer = false;
  float Speed = 0;                ///< 100 × x travel over the last physics step (signed)
  float _currentPower = 0;
  bool _startOK = false;
  Vec3 _lastPosition{};
  float _speedDirection = 0;      ///< m of x travel over the last physics step
  float _forwardTimer = 0, _reverseTimer = 0;  ///< s
  float _shiftDelayTimer = 0;     ///< s
  float _pidLastError = 0;
  bool _hasPressedGasBefore = false;
  bool _hasPlayedFinishBrake = false, _isTriggeringFinishBrake = false;
  bool _prevIgnition = false;

  /// The gear table of a vehicle class (the car's when no class is set).
  static void GearTableFor(const Adjust_Vehicle* adjust, int& maxGear, std::vector<float>& ratios);

  /// The finish brake: full braking while the ignition is off, with one brake sound per run.
  void BrakeFinish();
  /// A follower without a target takes the first other lead vehicle of the scene.
  void AutoFindFollowTarget();
  /// Stage-editor edit of the gas power (rescales the other powers under UniformTuning).
  void SetManualGasPower(float value);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Transmission(float dt);
  void EngineControl(float dt);
  void ManualControl(float dt);
  void FollowerControl(float dt);
  void Command(float acceleration, float brake);
  void Hold();
  float DrivePower(float ratio, float factor) const;
  bool GasHeld() const;
  bool BrakeHeld() const;
  Routine FinishBrakeSound();
};

}  // namespace tw
