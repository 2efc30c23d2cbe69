/*
 * Takes one vehicle through a test run, from release to outcome. FixedUpdate picks the phase from
 * the start control and Finished: put the vehicle back, brake after the finish, or release it once
 * CanStart agrees. OnTriggerEnter and ShipBlocked end the run, and delayed coroutines then show
 * the result and set outcome. CarControl_Connect does the driving; this class only switches its
 * ignition and calls its finish brake. _vehicleStarted makes release and reset each happen once
 * per run.
 */
#include "testrun/NewPower.h"

#include "shared/ChildAt.h"
#include "camera/PerspectivePan.h"
#include "construction/BridgeSetup.h"
#include "construction/StageUi.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AudioSemiLoop.h"
#include "shared/Tags.h"
#include "structure/HydroStart.h"
#include "testrun/Adjust_Vehicle.h"
#include "testrun/CarControl_Connect.h"
#include "screens/Lerper2.h"
#include "progress/ScoreManager.h"
#include "testrun/MoveShip.h"
#include "testrun/SingleBar.h"
#include "testrun/TestRunNames.h"
#include "testrun/Truck_Control.h"

namespace tw {
namespace {

template <class T>
T* On(GameObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void NewPower::VisitRefs(RefVisitor& v) {
  v(Lerp);
  v(_buttonInPlay);
  v(_canvasGroup);
  v(_failedPanel);
  v(_scoreManager);
  v(_ship);
  v(_pan);
  v(_startScript);
  v(_audioEngine);
  v(_hydroStart);
  v(_landasanVehicle);
  v(_targetDistance);
  v(_carConnect);
  v(_adjustVH);
  v(_rb);
  v(_truckControl);
  v(_rbTruck);
}

const MethodTable* NewPower::Methods() const {
  // Built on the first call and shared by all instances; the strings are the names these methods
  // are looked up by, so renaming a method must leave its string alone.
  static const MethodTable table = MakeMethods<NewPower>({{"StartDelay_Finished", &NewPower::StartDelay_Finished},
                                                          {"OffFinish", &NewPower::OffFinish},
                                                          {"OffFinish2", &NewPower::OffFinish2},
                                                          {"FinishedVehicle", &NewPower::FinishedVehicle}});
  return &table;
}

void NewPower::Awake() {
  // The pose at Awake is the one TryResetVehicle returns to after each run.
  OriginalPosition = transform().position();
  originalRotation = transform().rotation();
}

void NewPower::Start() {
  World& world = gameObject()->world();
  _rb.Reset(gameObject()->GetComponent<Rigidbody>());
  _carConnect.Reset(gameObject()->GetComponent<CarControl_Connect>());
  _targetDistance.Reset(world.Find(TestRunNames::kStopTarget));
  isTruckTrailer = _carConnect && _carConnect->isTruckTrailer;
  if (isTruckTrailer) {
    _truckControl.Reset(world.FindObjectOfType<Truck_Control>());
    _rbTruck.Reset(_truckControl ? _truckControl->gameObject()->GetComponent<Rigidbody>() : nullptr);
  }
  // The screens and the camera are built after the stage; look them up once they exist.
  StartCoroutine(FindAllObjectsDelayed(1.25f));
}

Routine NewPower::FindAllObjectsDelayed(float delay) {
  co_await WaitForSeconds{delay};
  FindAllObjects();
}

void NewPower::FindAllObjects() {
  World& world = gameObject()->world();
  GameObject* realButtons = world.Find(TestRunNames::kRealButtons);
  // Children are picked by position here and below, so reordering them in the scene would bind the
  // wrong object.
  _buttonInPlay.Reset(ChildAt(realButtons, 5));
  _canvasGroup.Reset(On<CanvasGroup>(world.Find(TestRunNames::kCanvasButton2)));
  _failedPanel.Reset(ChildAt(world.Find(Names::kDCanvasDisp), 1));
  _scoreManager.Reset(On<ScoreManager>(world.Find(Names::kMapSceneManager)));
  _ship.Reset(On<MoveShip>(world.FindWithTag(TestRunNames::kShipTag)));
  _hydroStart.Reset(On<HydroStart>(world.Find(TestRunNames::kBridgeSetupObject)));
  GameObject* cam = ChildAt(world.Find(TestRunNames::kCameraManager), 0);
  _pan.Reset(On<PerspectivePan>(cam));
  Lerp.Reset(On<Lerper2>(cam));
  _startScript.Reset(On<SingleBar>(ChildAt(realButtons, 3)));
  _audioEngine.Reset(On<AudioSemiLoop>(world.Find(TestRunNames::kAudioSemi)));
  _landasanVehicle.Reset(world.Find(TestRunNames::kLaunchPlatform));
  _adjustVH.Reset(_carConnect ? _carConnect->_adjustVehicleScript.get() : nullptr);
  // Must come last: it gives up unless the audio engine and _adjustVH, both looked up above, are
  // set.
  ConfigureAudioEngine();
}

void NewPower::ConfigureAudioEngine() {
  if (!_audioEngine || !_carConnect || !_adjustVH) return;
  _audioEngine->EngineControl.Reset(_carConnect.get());
  // The flags are or-ed, so one set by an earlier vehicle stays set, while EngineControl goes to
  // the latest caller.
  _audioEngine->Car_VH = _audioEngine->Car_VH || _adjustVH->Car;
  _audioEngine->Truch_VH = _audioEngine->Truch_VH || _adjustVH->Truck;
  _audioEngine->HeadTruck_VH = _audioEngine->HeadTruck_VH || _adjustVH->HeadTruck;
}

void NewPower::FixedUpdate() {
  // Empty until the delayed lookup has run, 1.25 s after Start, so the vehicle is neither released
  // nor reset before then.
  if (!_startScript) return;
  if (_targetDistance) Distance = Vec3::Distance(_targetDistance->transform().position(), transform().position());
  // An inactive start control wins over Finished, so leaving the run resets the vehicle even
  // during the finish braking.
  if (!_startScript->Active)
    TryResetVehicle();
  else if (Finished)
    HandleFinishedBraking();
  else
    TryStartVehicle();
}

bool NewPower::CanStart() const {
  // A stage without the hydraulic starter or the ship is a stage without a hydraulic span.
  bool hydraulicSpan = _hydroStart && BridgeSetup::Instance && BridgeSetup::Instance->HydraulicMap;
  if (_ship && _ship->Hit) return false;  // nothing passes a ship stuck at the bridge
  bool shipWithoutRams = _ship && _ship->TanpaHydroBeam;
  // Only these two kinds of run wait for the ship; on any other stage the vehicle may go at once,
  // as it may on a span stage that has no ship.
  if (hydraulicSpan || shipWithoutRams) return _ship ? _ship->AllowColor : true;
  return true;
}

void NewPower::TryStartVehicle() {
  // _vehicleStarted stays true after a fall, so the next physics step does not free the body that
  // StartFailHandOver has just frozen.
  if (!CanStart() || _vehicleStarted) return;
  if (_rb) _rb->set_isKinematic(false);
  if (isTruckTrailer && _rbTruck) _rbTruck->set_isKinematic(false);
  if (_carConnect) _carConnect->IgnitionEngine = true;
  if (_landasanVehicle) _landasanVehicle->SetActive(false);
  _vehicleStarted = true;
}

void NewPower::HandleFinishedBraking() {
  if (!_carConnect) return;
  _carConnect->IgnitionEngine = false;
  // Called on every physics step while Finished holds, so the braking goes on until OffFinish or a
  // reset.
  _carConnect->BrakeFinish();
}

void NewPower::TryResetVehicle() {
  // Only a vehicle that was released needs putting back; this also keeps the teleport from
  // repeating on every step spent in building.
  if (!_vehicleStarted) return;
  // Drops any pedal still held, so the next run does not start with it pressed.
  GasHeld = false;
  BrakeHeld = false;
  if (_landasanVehicle) _landasanVehicle->SetActive(true);
  if (_rb) _rb->set_isKinematic(true);
  if (_carConnect) _carConnect->IgnitionEngine = false;
  // With a body the pose is set as a jump, not as a motion; the plain transform serves only a
  // vehicle without one.
  if (_rb)
    _rb->Teleport(OriginalPosition, originalRotation);
  else
    transform().SetPositionAndRotation(OriginalPosition, originalRotation);
  if (isTruckTrailer && _truckControl) {
    _truckControl->ResetPosition();
    if (_rbTruck) _rbTruck->set_isKinematic(true);
    StartCoroutine(ForceKinematicAfterDelay(0.25f));
  }
  _vehicleStarted = false;
}

Routine NewPower::ForceKinematicAfterDelay(float delay) {
  co_await WaitForSeconds{delay};
  // Pin the trailer again once the physics has settled the reset.
  if (_rbTruck) _rbTruck->set_isKinematic(true);
}

void NewPower::EndOfRunUi() {
  if (_canvasGroup) _canvasGroup->alpha = 0.5f;
  if (_buttonInPlay) _buttonInPlay->SetActive(true);
}

void NewPower::OnTriggerEnter(Collider& other) {
  GameObject* o = other.gameObject();
  if (o->CompareTag(Tags::kFall)) {
    // Set before the hand-over, because the panel picks its text from this flag once the delay is
    // over.
    failedByShip = false;
    StartFailHandOver();
  }
  // Finished also works as a latch: touching the finish again starts no second WaitFinish.
  if (o->CompareTag(Tags::kFinish) && !Finished && AsTriggerFinish) {
    Finished = true;
    EndOfRunUi();
    StartCoroutine(WaitFinish());
  }
}

void NewPower::StartFailHandOver() {
  EndOfRunUi();
  StartCoroutine(ShowFailAfterDelay(1.5f));
  // Only a front vehicle moves the hint counter on, so followers failing in the same run do not
  // add to it. It cycles 0, 1, 2 and back to 0.
  if (Front && BridgeSetup::Instance) {
    int& hint = BridgeSetup::Instance->HintRemindInt;
    hint = hint < 2 ? hint + 1 : 0;
  }
  if (_rb) _rb->set_isKinematic(true);  // freeze where it is
}

void NewPower::ShipBlocked() {
  // A vehicle that already has a result, or is braking past the finish, keeps it when the ship
  // fails the run for all vehicles.
  if (outcome != Outcome::None || Finished) return;
  failedByShip = true;
  StartFailHandOver();
}

Routine NewPower::ShowFailAfterDelay(float delay) {
  co_await WaitForSeconds{delay};
  // A player back in building within the delay never sees the panel.
  if (!BridgeSetup::Instance || !BridgeSetup::Instance->OnOff2) co_return;
  if (_failedPanel) {
    // Its line says why: the vehicle may be standing on the bank when the ship cannot pass.
    if (Transform* line = _failedPanel->transform().Find("FailedText"))
      StageUi::SetText(line->gameObject(), failedByShip ? TestRunNames::kShipFailText : TestRunNames::kFellText);
    _failedPanel->SetActive(true);
  }
  outcome = Outcome::Failed;
  Log::Debug("Test run failed: " + (failedByShip ? std::string("the ship cannot pass") : gameObject()->name() + " fell"));
}

Routine NewPower::WaitFinish() {
  // The vehicle brakes to a stop during this wait, driven by FixedUpdate through
  // HandleFinishedBraking.
  co_await WaitForSeconds{2.8};
  FinishedVehicle();
}

void NewPower::StartDelay_Finished() { StartCoroutine(WaitFinish()); }

// Closes a successful run: the camera pan is switched off before the finish move takes over, then
// come the stars and the sound. Each part that was not found is skipped, but outcome is set in any
// case, and DriveWatch::Status reads it.
void NewPower::FinishedVehicle() {
  if (_pan) _pan->set_enabled(false);
  if (Lerp) {
    Lerp->set_enabled(true);
    Lerp->FinishDisp = true;
  }
  if (_scoreManager) _scoreManager->FinishStarDisp();
  if (_audioEngine) {
    _audioEngine->StopAudio();
    _audioEngine->Allowed = false;
  }
  if (BridgeSetup::Instance) BridgeSetup::Instance->MouseRelease();
  outcome = Outcome::Finished;
  Log::Debug("Test run finished: " + gameObject()->name() + " reached the finish");
}

void NewPower::OffFinish() {
  // Ends the finish braking but does not restart the engine: TryStartVehicle waits until a reset
  // has cleared _vehicleStarted.
  Finished = false;
  if (_buttonInPlay) _buttonInPlay->SetActive(false);
}

}  // namespace tw
