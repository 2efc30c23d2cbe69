/*
 * Drives a test vehicle: its movement along x becomes `Speed`, a simulated gearbox turns that into
 * `EngineRPM` and `CurrentGear`, and the result goes to the `VehicleKit` as acceleration and
 * brake. `FixedUpdate` measures `Speed` first because both later stages read it. A vehicle whose
 * `NewPower` is `Front` obeys the pedals; the others keep a gap to a `Front` vehicle.
 * `BrakeFinish` acts only with the ignition off, when `EngineControl` no longer runs and cannot
 * overwrite its command.
 */
#include "testrun/CarControl_Connect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "services/AudioSemiLoop.h"
#include "shared/Tags.h"
#include "testrun/Adjust_Vehicle.h"
#include "testrun/NewPower.h"
#include "testrun/VehicleKit.h"

namespace tw {
namespace {

// The speed (in Speed units) above which the vehicle counts as rolling in a direction.
constexpr float kRolling = 0.5f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Index 0 is the reverse ratio and 1 to `maxGear` are the forward gears, so each table needs
// `maxGear` + 1 entries, such as 6 for 5 gears. `Car` wins over the other flags, and `Truck` over
// `HeadTruck`.
void CarControl_Connect::GearTableFor(const Adjust_Vehicle* adjust, int& maxGear, std::vector<float>& ratios) {
  if (adjust && !adjust->Car && adjust->Truck) {
    maxGear = 10;
    ratios = {4.0f, 4.8f, 3.7f, 2.9f, 2.3f, 1.8f, 1.4f, 1.1f, 0.9f, 0.7f, 0.5f};
  } else if (adjust && !adjust->Car && adjust->HeadTruck) {
    maxGear = 14;
    ratios = {5.0f, 6.0f, 5.0f, 4.2f, 3.5f, 2.9f, 2.4f, 2.0f, 1.6f, 1.3f, 1.0f, 0.8f, 0.7f, 0.6f, 0.5f};
  } else {
    maxGear = 5;
    ratios = {3.0f, 3.5f, 2.2f, 1.5f, 1.0f, 0.8f};
  }
}

const MethodTable* CarControl_Connect::Methods() const {
  static const MethodTable table = MakeMethods<CarControl_Connect>({{"AutoFindFollowTarget", &CarControl_Connect::AutoFindFollowTarget}});
  return &table;
}

void CarControl_Connect::Awake() {
  isTruckTrailer = _adjustVehicleScript && _adjustVehicleScript->HeadTruck;
  // Without a set-up component there is no gearbox: the transmission is skipped.
  if (_adjustVehicleScript) GearTableFor(_adjustVehicleScript.get(), MaxGear, GearRatios);
}

void CarControl_Connect::Start() {
  _car.Reset(gameObject()->GetComponent<VehicleKit>());
  _power.Reset(gameObject()->GetComponent<NewPower>());
  if (_car) _car->brake = 1;
  Speed = 0;
  _hasPressedGasBefore = false;
  _lastPosition = transform().position();
  // Repeats because a `Front` vehicle may not exist at the first try; once a target is set the
  // call returns early.
  InvokeRepeating("AutoFindFollowTarget", 1.5f, 3.0f);
}

bool CarControl_Connect::GasHeld() const { return _power && _power->GasHeld; }
bool CarControl_Connect::BrakeHeld() const { return _power && _power->BrakeHeld; }

void CarControl_Connect::FixedUpdate() {
  float dt = engine().clock().fixedDeltaTime();
  // Switching the ignition on arms the finish sound for a new run.
  if (IgnitionEngine && !_prevIgnition) {
    _hasPlayedFinishBrake = false;
    _isTriggeringFinishBrake = false;
  }
  _prevIgnition = IgnitionEngine;

  Vec3 p = transform().position();
  _speedDirection = p.x - _lastPosition.x;
  // A move of 0.1 in one step gives 10, whatever the step length, so the thresholds below depend
  // on the physics step. Moving toward lower x is negative.
  Speed = 100 * _speedDirection;
  _lastPosition = p;

  Transmission(dt);
  if (IgnitionEngine) EngineControl(dt);
}

void CarControl_Connect::Transmission(float dt) {
  if (!IgnitionEngine || GearRatios.empty()) {
    EngineRPM += (0 - EngineRPM) * Clamp01(dt);
    return;
  }
  bool reversing = Speed < -kRolling;
  float ratio = reversing ? GearRatios[0] : GearRatios[std::clamp(CurrentGear, 0, MaxGear)];
  float target = IdleRPM + std::abs(Speed) * ratio * RPMSensitivity;
  if (!reversing && GasHeld() && Speed < 5) target += 1000;
  if (reversing && BrakeHeld() && std::abs(Speed) < 5) target += 1000;
  // Closes a tenth of the gap at a step of 0.02 s; the clamp stops a long step from overshooting.
  EngineRPM += (target - EngineRPM) * Clamp01(5 * dt);
  EngineRPM = std::clamp(EngineRPM, IdleRPM, MaxRPM);

  if (!reversing && GasHeld()) {
    if (EngineRPM > ShiftUpRPM && CurrentGear < MaxGear && Speed > 2) {
      ++CurrentGear;
      EngineRPM -= 1500;
      // `ManualControl` counts this down and sends no power until it has run out; a downshift
      // waits half as long.
      _shiftDelayTimer = ShiftDelayDuration;
    } else if (EngineRPM < ShiftDownRPM && CurrentGear > 1) {
      --CurrentGear;
      EngineRPM += 1000;
      _shiftDelayTimer = ShiftDelayDuration * 0.5f;
    }
  }
  if (!GasHeld() && !reversing && Speed < 2) CurrentGear = 1;
}

void CarControl_Connect::Command(float acceleration, float brake) {
  if (!_car) return;
  _car->acceleration = acceleration;
  _car->brake = brake;
}

void CarControl_Connect::Hold() { Command(0, ManualBrakePower); }

// Each unit of `Speed` costs 0.02 of power, so 10 costs 0.2. The result can fall below zero, and
// callers clamp it.
float CarControl_Connect::DrivePower(float ratio, float factor) const {
  float power = ratio * FinalDriveMultiplier * factor - 0.02f * std::abs(Speed);
  // At the engine-speed limit the engine gives a fifth of its power.
  if (EngineRPM >= MaxRPM) power *= 0.2f;
  return power;
}

void CarControl_Connect::EngineControl(float dt) {
  // No command goes out until one step with `Speed` below 20 has been seen; from then on high
  // speeds pass too.
  if (Speed < 20)
    _startOK = true;
  else if (!_startOK)
    return;
  if (_power && _power->Distance <= 5) {
    Command(0, ManualBrakePower);  // the stop target: brake to a halt whatever the pedals say
    return;
  }
  if (_power && _power->Front)
    ManualControl(dt);
  else
    FollowerControl(dt);
}

void CarControl_Connect::ManualControl(float dt) {
  IsAirBraking = false;
  if (GasHeld()) {
    _reverseTimer = 0;
    // Still rolling backward: brake first, and start the forward delay afresh once the vehicle has
    // slowed.
    if (Speed < -kRolling) {
      _forwardTimer = 0;
      Hold();
      IsAirBraking = true;
      return;
    }
    // A vehicle already rolling forward counts as engaged, so the delay applies only near
    // standstill.
    if (Speed > kRolling)
      _forwardTimer = GearTransitionDelay;
    else
      _forwardTimer += dt;
    if (!_hasPressedGasBefore) {
      _forwardTimer = GearTransitionDelay;  // the first press of a vehicle's life engages at once
      _hasPressedGasBefore = true;
    }
    if (_forwardTimer < GearTransitionDelay) {
      Hold();
      return;
    }
    if (_shiftDelayTimer > 0) {
      _shiftDelayTimer -= dt;  // the clutch is out while the gear changes
      Command(0, 0);
      return;
    }
    float ratio = GearRatios.empty() ? 1.0f : GearRatios[std::clamp(CurrentGear, 0, MaxGear)];
    float power = DrivePower(ratio, ManualGasPower);
    _currentPower = power;
    Command(std::max(power, 0.0f), 0);
    return;
  }
  if (!BrakeHeld()) {
    _forwardTimer = 0;
    _reverseTimer = 0;
    // With no pedal held the brake eases from its present value toward engine braking, or toward a
    // light 0.05 near standstill, rather than jumping there.
    float target = std::abs(Speed) < 1 ? 0.05f : EngineBrakePower;
    float brake = _car ? _car->brake : 0;
    Command(0, brake + (target - brake) * Clamp01(5 * dt));
    return;
  }
  _forwardTimer = 0;
  if (Speed > kRolling) {
    _reverseTimer = 0;
    Hold();
    IsAirBraking = true;
    return;
  }
  // Reverse only ahead of the start point: the vehicle never backs off its launch platform.
  if (_power && transform().position().x > _power->OriginalPosition.x) {
    if (Speed < -kRolling)
      _reverseTimer = GearTransitionDelay;
    else
      _reverseTimer += dt;
    if (_reverseTimer >= GearTransitionDelay) {
      float ratio = GearRatios.empty() ? 1.0f : GearRatios[0];
      // Negative acceleration means reverse. The clamp comes before the sign, so a power below
      // zero cannot turn into a forward push.
      Command(-std::max(DrivePower(ratio, ManualReversePower), 0.0f), 0);
      return;
    }
  }
  // Reached while the reverse delay is still running, or when the vehicle is at or behind its
  // start x.
  Hold();
}

void CarControl_Connect::FollowerControl(float dt) {
  if (!FollowTarget) {
    Command(0, 1);
    return;
  }
  float d = Vec3::Distance(FollowTarget->transform().position(), transform().position());
  if (d < EmergencyBrakeGap) {
    Command(0, FollowerBrakePower * 2);
    // Clears the old error, so the first step after the emergency does not compare with a value
    // from before it.
    _pidLastError = 0;
    return;
  }
  float e = d - FollowTargetGap;
  float de = dt > 0 ? (e - _pidLastError) / dt : 0;
  _pidLastError = e;
  // A positive error means too far behind, so u above 0 gives gas and below 0 brakes. The change
  // rate `de` tempers this as the gap closes.
  float u = std::clamp(Kp * e + Kd * de, -1.0f, 1.0f);
  // Within half a unit of the wanted gap and nearly steady, a light brake replaces the switching
  // between gas and brake.
  if (std::abs(e) < 0.5f && std::abs(de) < 0.5f)
    Command(0, 0.1f);
  else if (u > 0)
    Command(std::max(u * FollowerGasPower - 0.02f * std::abs(Speed), 0.0f), 0);
  else if (u < 0)
    Command(0, std::abs(u) * FollowerBrakePower);
}

void CarControl_Connect::AutoFindFollowTarget() {
  if ((_power && _power->Front) || FollowTarget) return;
  for (NewPower* other : gameObject()->world().FindObjectsOfType<NewPower>())
    if (other->Front && other->gameObject() != gameObject()) {
      FollowTarget.Reset(other->gameObject());
      return;
    }
}

void CarControl_Connect::BrakeFinish() {
  if (IgnitionEngine) return;
  Command(0, ManualBrakePower * 1.5f);
  if (!_hasPlayedFinishBrake && !_isTriggeringFinishBrake) {
    // Covers the one-second wait before the sound, so repeated calls do not start a second
    // coroutine.
    _isTriggeringFinishBrake = true;
    StartCoroutine(FinishBrakeSound());
  }
}

Routine CarControl_Connect::FinishBrakeSound() {
  co_await WaitForSeconds{1};
  if (_hasPlayedFinishBrake) co_return;
  if (auto* loop = gameObject()->world().FindObjectOfType<AudioSemiLoop>()) loop->PlayBrakeSound();
  _hasPlayedFinishBrake = true;
}

void CarControl_Connect::SetManualGasPower(float value) {
  // Going from 2 to 3 multiplies the five other powers by 1.5, keeping their proportions. While
  // `_lastGasPower` is 0 the value is just stored, which avoids dividing by zero.
  if (UniformTuning && _lastGasPower > 0) {
    float k = value / _lastGasPower;
    for (float* f : {&ManualBrakePower, &ManualReversePower, &EngineBrakePower, &FollowerGasPower, &FollowerBrakePower})
      *f *= k;
  }
  ManualGasPower = value;
  _lastGasPower = value;
}

void CarControl_Connect::VisitRefs(RefVisitor& v) {
  v(_car);
  v(_power);
  v(_adjustVehicleScript);
  v(FollowTarget);
}

}  // namespace tw
