#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace tw {

class Lerper2;
class CanvasGroup;
class ScoreManager;
class MoveShip;
class PerspectivePan;
class SingleBar;
class AudioSemiLoop;
class HydroStart;
class CarControl_Connect;
class Adjust_Vehicle;
class Rigidbody;
class Truck_Control;

/// Turns a test vehicle on and off in the test run and decides its outcome: releases the
/// body when the Run toggle is on, puts it back on its start pose when it goes off, keeps
/// the pedal state for the driver, measures the distance to the stop target and reacts to
/// the landscape's "Finish" (win) and "Fall" (fail) volumes.
class NewPower : public Behaviour<NewPower> {
 public:
  /// What ended the run, for the screens that open after the hand-over.
  enum class Outcome { None, Finished, Failed };

  // ----- template -----
  bool Front = false;            ///< the lead vehicle, driven by the player
  bool AsTriggerFinish = true;   ///< only such a vehicle finishes the stage
  bool ManualControl = false;    ///< the pedals act on it (set by the pedal broadcaster)

  // ----- run-time state -----
  Ref<Lerper2> Lerp;
  float Distance = 0;            ///< m to the stop target, every physics step
  bool GasHeld = false, BrakeHeld = false;
  bool Finished = false;
  Ref<GameObject> _buttonInPlay;
  Ref<CanvasGroup> _canvasGroup;
  Ref<GameObject> _failedPanel;
  Ref<ScoreManager> _scoreManager;
  Ref<MoveShip> _ship;
  Ref<PerspectivePan> _pan;
  Ref<SingleBar> _startScript;
  Ref<AudioSemiLoop> _audioEngine;
  Ref<HydroStart> _hydroStart;
  Ref<GameObject> _landasanVehicle;
  Ref<GameObject> _targetDistance;
  Ref<CarControl_Connect> _carConnect;
  Ref<Adjust_Vehicle> _adjustVH;
  Ref<Rigidbody> _rb;
  bool isTruckTrailer = false;
  Ref<Truck_Control> _truckControl;
  Ref<Rigidbody> _rbTruck;
  Vec3 OriginalPosition{};
  Quat originalRotation{};
  bool _vehicleStarted = false;
  Outcome outcome = Outcome::None;  ///< set at the finish or fail hand-over
  bool failedByShip = false;        ///< the last fail hand-over came from the ship's lane (a hit, a broken ram)

  bool IsStarted() const { return _vehicleStarted; }
  bool CanStart() const;
  void TryStartVehicle();
  void TryResetVehicle();
  void HandleFinishedBraking();
  /// The ship cannot pass (it hit the bridge, or a ram of the span broke): the vehicle stays
  /// where it is and the run fails, as a fall does.
  void ShipBlocked();

  Routine FindAllObjectsDelayed(float delay);
  Routine ShowFailAfterDelay(float delay);
  Routine WaitFinish();
  Routine ForceKinematicAfterDelay(float delay);
  void StartDelay_Finished();
  void FinishedVehicle();
  void OffFinish();
  void OffFinish2() { Finished = false; }
  void FindAllObjects();
  void ConfigureAudioEngine();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void EndOfRunUi();
  void StartFailHandOver();
};

}  // namespace tw
