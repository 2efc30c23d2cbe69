/*
 * Controls one stage: it turns presses into beams, keeps cost, score and stars current, and
 * switches between building and the test run. InitLevel must run before the first beam, because it
 * creates the container that CreateBeam fills and GetAllBeams reads. Each frame Update refreshes
 * the displays from FinalCost and then handles a press, which may create or destroy a beam.
 * SetLevelStage leads to EnterPlayStage or EnterSetupStage, which move beams, anchors and snap
 * nodes together; what one of them switches off or frees, the other has to restore. OnOff2 is true
 * during the run and blocks drawing.
 */
#include "construction/BridgeSetup.h"

#include <cmath>
#include <limits>

#include "shared/ChildAt.h"
#include "camera/PerspectivePan.h"
#include "construction/AnchorControl.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/SnapControl.h"
#include "construction/SnapPoint.h"
#include "construction/StageUi.h"
#include "construction/Tint.h"
#include "editing/Click2D.h"
#include "editing/Undo/CreateObjectCommand.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "progress/SavedProgress.h"
#include "progress/StarControl.h"
#include "platform/render/Renderer.h"
#include "services/AudioManager.h"
#include "services/AudioSemiLoop.h"
#include "shared/Layers.h"
#include "shared/Tags.h"
#include "structure/HydroStart.h"
#include "structure/NullFixed.h"
#include "structure/RigidPoint.h"
#include "testrun/MoveShip.h"
#include "testrun/Adjust_Vehicle.h"

namespace tw {

// Set in Awake and null once its controller is destroyed, so users such as the developer strip
// test it first.
BridgeSetup* BridgeSetup::Instance = nullptr;
BridgeSetup::eLevelStage BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
LevelReadyEvent BridgeSetup::OnLevelReady;

namespace {
constexpr const char* kNoSnapPoints = "Objek SnapPoints tidak ditemukan di dalam Prefab Lanskap ini!";

/// The player switched the view's drag mode on: drags move the camera instead of drawing.
bool ViewDragMode(Engine& engine) {
  // With no main camera, or no PerspectivePan on it, the answer is false and drawing stays
  // possible.
  Camera* cam = Camera::main(engine);
  auto* pan = cam ? cam->gameObject()->GetComponent<PerspectivePan>() : nullptr;
  return pan && pan->dragMode;
}

/// Calls `method` on every component of `object` that offers it (no error when none does).
void CallOn(GameObject* object, const char* method) {
  // The method table is checked before sending, so components without the method are passed over.
  // More than one component on the object may receive the call.
  for (auto& c : object->components())
    if (const MethodTable* m = c->Methods(); m && m->count(method)) c->SendMessage(method);
}

/// Nearest whole number, exact halves to the even one.
float RoundHalfEven(float u) { return std::nearbyint(u); }
}  // namespace

void BridgeSetup::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* r : {&BridgeBeamPrefab1, &BridgeBeamPrefab2, &BridgeBeamPrefab3, &BridgeBeamPrefab4,
                             &BridgeBeamPrefab5, &BridgeBeamPrefab6, &terrainGenerator, &snapPoints, &Ship, &_bangke,
                             &_bridgeBeams, &_panelShip, &_blockButton, &_scoreText, &_scoreDisplay, &_sliderScore,
                             &_scoreFill, &_moveSlowly, &_warningCost, &BackgroundSound})
    v(*r);
  v(_nodeRenderersShown);
}

// Callers by name depend on these exact strings, so renaming a key cuts them off even though the
// code still compiles. The table is built on the first call and shared by later ones.
const MethodTable* BridgeSetup::Methods() const {
  static const MethodTable table = MakeMethods<BridgeSetup>({
      {"ChangeRoad", &BridgeSetup::ChangeRoad},
      {"ChangeSteel1", &BridgeSetup::ChangeSteel1},
      {"ChangeSteel2", &BridgeSetup::ChangeSteel2},
      {"ChangeCable", &BridgeSetup::ChangeCable},
      {"Hydraulic", &BridgeSetup::Hydraulic},
      {"RevHydraulic", &BridgeSetup::RevHydraulic},
      {"LockUnlock", &BridgeSetup::LockUnlock},
      {"AllowDraw", &BridgeSetup::AllowDraw},
      {"NotAllowDraw", &BridgeSetup::NotAllowDraw},
      {"DeleteBeamON", &BridgeSetup::DeleteBeamON},
      {"DeleteBeamOFF", &BridgeSetup::DeleteBeamOFF},
      {"DisableTutorial", &BridgeSetup::DisableTutorial},
      {"EnterPlayStage", &BridgeSetup::EnterPlayStage},
      {"EnterSetupStage", &BridgeSetup::EnterSetupStage},
  });
  return &table;
}

// ----- grid -----

Vec3 BridgeSetup::SnapToGrid(Vec3 p) {
  // Counts grid steps from the origin, rounds, and converts back. With origin 0 and spacing 2, x =
  // 4.9 is 2.45 steps and gives 4; x = 7 is 3.5 steps, rounds to the even 4 and gives 8. Both
  // spacings must be non-zero, and the input z is replaced by the grid plane's.
  float x = RoundHalfEven((p.x - _gridOrigin.x) / _snapSep.x) * _snapSep.x + _gridOrigin.x;
  float y = RoundHalfEven((p.y - _gridOrigin.y) / _snapSep.y) * _snapSep.y + _gridOrigin.y;
  return {x, y, _gridOrigin.z};
}

// Pulls pos back along the line to start until it is within maxDist, then rounds to the grid. From
// start (0, 0, 0) with maxDist 5, (6, 8, 0) is 10 away, so k = 0.5 gives (3, 4, 0). The limit
// applies before rounding, so the returned grid point can lie slightly farther out.
Vec3 BridgeSetup::GetSnapPointFromPosition(Vec3 pos, Vec3 start, float maxDist) {
  // A pointer far off (a ray almost parallel to the plane, a wild coordinate) must still
  // give a grid point: the pull toward `start` is worked out in double, where a float
  // coordinate's square cannot overflow, and a non-finite one counts as no move at all.
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return SnapToGrid(start);
  double dx = double(pos.x) - start.x, dy = double(pos.y) - start.y, dz = double(pos.z) - start.z;
  double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (d > maxDist) {
    // The zero case is reached only when maxDist itself is tiny, zero or negative; it avoids
    // dividing by a distance of almost nothing and falls back to start.
    double k = d <= 0.00001 ? 0.0 : maxDist / d;
    pos = {static_cast<float>(start.x + dx * k), static_cast<float>(start.y + dy * k), static_cast<float>(start.z + dz * k)};
  }
  return SnapToGrid(pos);
}

// ----- creation -----

void BridgeSetup::Awake() {
  Instance = this;
  Modern = SavedProgress::Of(engine()).GetInt(SaveKeys::kStyle) < 2;
  // Replaces the score limits before InitLevel uses MaxScore as the slider's upper end.
  if (AutoScore) ComputeAutoScore();
  // The limits are scaled in place, so this must run once per controller; a second pass would
  // apply the multiplier twice.
  MaxPowerRoad *= EDIT_MultiplierBeam;
  MaxPowerBeam1 *= EDIT_MultiplierBeam;
  MaxPowerBeam2 *= EDIT_MultiplierBeam;
  FindSnapPoints();
}

void BridgeSetup::OnDestroy() {
  // The static outlives the stage; it must not point at a controller that is gone.
  if (Instance == this) Instance = nullptr;
}

// Called from Awake and again from InitLevel. The second call returns at once if the node
// container was found, and otherwise tries again.
void BridgeSetup::FindSnapPoints() {
  if (snapPoints) return;
  if (Transform* t = transform().Find(Names::kSnapPoints))
    snapPoints.Reset(t->gameObject());
  else
    Log::Error(kNoSnapPoints);
}

// Derives the three cost limits from one figure. An InputScore of 10000 gives MaxScore 14500,
// Star1 10500 and Star2 9463. They are ceilings on cost, so the lowest one earns the most stars.
void BridgeSetup::ComputeAutoScore() {
  MaxScore = 1.45f * InputScore;
  Star1 = 1.05f * InputScore;
  Star2 = 0.9463f * InputScore;
}

// Binds the stage's screen elements by object name and child position. Reordering children in
// those hierarchies would bind another object without a compile error, so the indexes here have to
// change with them. Later code tests these references before use, which lets a stage lack some of
// the elements.
void BridgeSetup::InitLevel() {
  World& world = gameObject()->world();
  FindSnapPoints();
  _panelShip.Reset(world.Find("PanelShipCollide"));
  _blockButton.Reset(ChildAt(world.Find("2N_RealButton2"), 5));
  _scoreText.Reset(ChildAt(ChildAt(ChildAt(world.Find("6N_UIsetup"), 0), 0), 9));
  if (GameObject* disp = ChildAt(world.Find(Names::kDCanvasDisp), 3))
    if (Transform* t = disp->transform().Find("ScoreText")) _scoreDisplay.Reset(t->gameObject());
  _sliderScore.Reset(ChildAt(ChildAt(ChildAt(world.Find("CanvasButton"), 0), 11), 0));
  _scoreFill.Reset(ChildAt(ChildAt(_sliderScore.get(), 1), 0));
  _moveSlowly.Reset(world.Find("5N_TargetMoveSlowly2"));
  _warningCost.Reset(ChildAt(world.Find("TextCanvas"), 1));
  if (GameObject* audio = world.Find(Names::kAudio)) {
    _audio.Reset(audio->GetComponent<AudioManager>());
    if (GameObject* loop = ChildAt(audio, 0)) _audioSemi.Reset(loop->GetComponent<AudioSemiLoop>());
    BackgroundSound.Reset(ChildAt(audio, 1));
  }
  _hydroStart.Reset(world.FindObjectOfType<HydroStart>());
  _star.Reset(world.FindObjectOfType<StarControl>());
  _ship.Reset(Ship ? Ship->GetComponent<MoveShip>() : nullptr);
  // Drawing starts with the same prefab that ChangeRoad selects.
  _bangke = BridgeBeamPrefab1;
  // Beams are collected under this object. Until it exists GetAllBeams returns an empty list.
  _bridgeBeams.Reset(world.CreateObject(Names::kBridgeBeamsContainer));
  // The slider shows cost, not score, so its upper end is the highest accepted cost.
  if (_sliderScore) StageUi::SetSliderMax(_sliderScore.get(), MaxScore);
  // Scenery: the generator builds its terrain from its own height profile.
  if (terrainGenerator) CallOn(terrainGenerator.get(), "Generate");
  ApplyVehicleMass();
  // Raised after the references, slider range and vehicle mass are in place, so listeners can rely
  // on them. The first score and the snapping permission are set only afterwards.
  OnLevelReady.Invoke();
  ShowScore();  // the score of the empty stage, shown before the first beam
  AllowDraw();
}

void BridgeSetup::ApplyVehicleMass() {
  for (auto* tuning : gameObject()->world().FindObjectsOfType<Adjust_Vehicle>(true)) tuning->Mass = MassVehicle;
}

// ----- each frame -----

void BridgeSetup::Update() {
  FinalCostInt = static_cast<int>(FinalCost);  // truncation toward zero
  // The displays are refreshed from the whole-number cost before UpdateStarDisplay, which reads
  // the cost back from the slider.
  if (_scoreText) StageUi::SetText(_scoreText.get(), std::to_string(FinalCostInt));
  if (_scoreDisplay) StageUi::SetText(_scoreDisplay.get(), std::to_string(static_cast<long>(ScoreDisp)));
  if (_sliderScore) StageUi::SetSliderValue(_sliderScore.get(), static_cast<float>(FinalCostInt));
  UpdateStarDisplay();
  // Keeps the score in step with the cost during the run; while building, ShowScore updates it
  // when a beam is released.
  if (CurrentStage == eLevelStage::PlayStage) ScoreDisp = std::trunc((MaxScore - static_cast<float>(FinalCostInt)) * 0.5f);
  HandleClick();
}

// Passes a press through a series of filters, and only one that survives reaches the world.
// Presses taken by the developer strip, the immediate-mode GUI or a screen widget stop here. With
// left Ctrl held the press goes to DestroyBeam, otherwise it may start a beam.
void BridgeSetup::HandleClick() {
  Input& input = engine().input();
  if (!input.GetMouseButtonDown(0) || BridgeBuilderGUI::ClickedOnGUI(engine()) || Gui::WantsPointer()) return;
  if (StageUi::PointerOverUi(engine())) return;  // a press on a widget is not a press on the world
  GameObject* snapPoint = GetSnapPointClicked();
  if (input.GetKey(KeyCode::LeftControl)) {
    DestroyBeam(snapPoint);
    return;
  }
  if (!snapPoint || OnOff2 || ButtonHold || ViewDragMode(engine())) return;  // in drag mode a drag moves the view
  // A new beam needs at least 100 of budget left, whatever its final length. With a budget of
  // 5000, a cost of 4900 still passes and 4901 brings up the notice.
  if (_bridgeBudget >= _bridgeCost + 100) {
    CreateBeam(snapPoint);
  } else if (Camera* cam = Camera::main(engine())) {
    if (auto* gui = cam->gameObject()->GetComponent<BridgeBuilderGUI>()) gui->DisplayOverBudgetError();
  }
}

// Grades by cost, with both limits inclusive. With Star2 at 9463 and Star1 at 10500, a cost of
// 9463 gives three stars, 9464 gives two and 10501 gives one. Fill colour, star display and
// TotalStar are set together in each branch so they cannot disagree.
void BridgeSetup::UpdateStarDisplay() {
  if (!_sliderScore || !_star) return;
  float v = StageUi::SliderValue(_sliderScore.get());
  Color32 fill;
  if (v <= Star2) {
    fill = Color32White;
    _star->Star3();
    TotalStar = 3;
  } else if (v <= Star1) {
    fill = Color32Yellow;
    _star->Star2();
    TotalStar = 2;
  } else {
    fill = Color32Red;
    _star->Star1();
    TotalStar = 1;
  }
  if (_scoreFill) StageUi::SetImageColor(_scoreFill.get(), fill.ToColor());
}

// Casts a ray from the main camera through the pointer, against the joint-point layers only, so
// beam bodies in front do not block it. Returns null without a camera, a physics world or a hit.
GameObject* BridgeSetup::GetSnapPointClicked() {
  Camera* cam = Camera::main(engine());
  PhysicsWorld* physics = PhysicsWorld::Of(engine());
  if (!cam || !physics) return nullptr;
  RaycastHit hit;
  Ray ray = cam->ScreenPointToRay(engine().input().mousePosition());
  if (!physics->Raycast(ray, hit, PhysicsWorld::kInfinity, Layers::kJointPointMask)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

void BridgeSetup::DestroyBeam(GameObject* snapPoint) {
  if (!snapPoint) return;
  // A point that belongs to a beam is refused; only a point without a beam parent lets the
  // deletion go on.
  if (auto* sp = snapPoint->GetComponent<SnapPoint>(); sp && sp->bridgeBeamParent) return;
  Camera* cam = Camera::main(engine());
  PhysicsWorld* physics = PhysicsWorld::Of(engine());
  if (!cam || !physics) return;
  RaycastHit hit;
  Ray ray = cam->ScreenPointToRay(engine().input().mousePosition());
  // A second ray, now against beam bodies, finds the beam under the pointer. The body is a child
  // of the beam object, so its parent is what gets destroyed.
  if (!physics->Raycast(ray, hit, PhysicsWorld::kInfinity, Layers::kBeamBodyMask) || !hit.collider) return;
  if (Transform* beamRoot = hit.collider->transform().parent()) gameObject()->world().Destroy(beamRoot->gameObject());
}

// Places a copy of the selected prefab at the pressed point and starts its layout. Returns null
// when no prefab is selected or the prefab carries no BridgeBeam. snapPoint must not be null,
// which HandleClick has already checked.
BridgeBeam* BridgeSetup::CreateBeam(GameObject* snapPoint) {
  if (!_bangke) return nullptr;
  World& world = gameObject()->world();
  Vec3 at = snapPoint->transform().position();
  GameObject* beamObject = world.Instantiate(*_bangke, at, Quat::Identity());
  // Undo is registered on the prefab's UndoTrig child, so a prefab without that child creates
  // beams that leave no undo entry here.
  if (Transform* undo = beamObject->transform().Find("UndoTrig"))
    Operations::RegisterUndo(std::make_unique<CreateObjectCommand>(undo->gameObject()));
  auto* beam = beamObject->GetComponent<BridgeBeam>();
  if (beam) {
    beam->bridgeSetupParent.Reset(this);
    // The start takes x and y from the point but z from the grid plane, matching the points
    // SnapToGrid returns.
    beam->StartLayout({at.x, at.y, _gridOrigin.z}, snapPoint, this);
  }
  // The beam joins the container only after StartLayout, so GetAllBeams does not list it during
  // that call.
  if (_bridgeBeams) beamObject->transform().SetParent(&_bridgeBeams->transform());
  return beam;
}

// ----- budget and score -----

void BridgeSetup::MouseRelease() {
  // Compares the exact cost, and a cost equal to MaxScore is still accepted. Over the limit,
  // OverPrice is raised and the displayed score keeps its earlier value.
  if (FinalCost > MaxScore) {
    OverPrice = true;
    if (_audio) _audio->DestroyClick();
  } else {
    OverPrice = false;
    ShowScore();
  }
  if (isMap1)
    if (GameObject* tutorial = gameObject()->world().Find(Names::kTutorialControl)) CallOn(tutorial, "mouseRelease");
}

void BridgeSetup::ShowScore() {
  // The score follows the cost at once (not the previous frame's cost, which would show
  // the score of the structure before this beam until the next one).
  FinalCostInt = static_cast<int>(FinalCost);
  // Half of the unspent amount, cut to a whole number: MaxScore 14500 and cost 9463 leave 5037, so
  // the score is 2518. It would be negative if the cost exceeded MaxScore.
  ScoreDisp = std::trunc((MaxScore - static_cast<float>(FinalCostInt)) * 0.5f);
}

void BridgeSetup::WarnCost() {
  if (!_warningCost) return;
  _warningCost->SetActive(true);
  StartCoroutine(HideWarning(1));
}

Routine BridgeSetup::HideWarning(float delay) {
  co_await WaitForSeconds{delay};
  // Tested again after the wait because the warning object may have been destroyed meanwhile.
  if (_warningCost) _warningCost->SetActive(false);
}

// ----- beam kind -----

void BridgeSetup::SelectKind(GameObject* prefab, int kind, bool unlock) {
  _bangke.Reset(prefab);
  bool* flags[] = {&_road, &_steel1, &_steel2, &_cable, &_hydra, &_revHydra};
  for (int i = 0; i < 6; ++i) *flags[i] = i == kind;
  Unlock = unlock;
}

void BridgeSetup::ChangeRoad() { SelectKind(BridgeBeamPrefab1.get(), 0, false); }
void BridgeSetup::ChangeSteel1() { SelectKind(BridgeBeamPrefab2.get(), 1, false); }
void BridgeSetup::ChangeSteel2() { SelectKind(BridgeBeamPrefab3.get(), 2, false); }
void BridgeSetup::ChangeCable() { SelectKind(BridgeBeamPrefab4.get(), 3, false); }
void BridgeSetup::Hydraulic() { SelectKind(BridgeBeamPrefab5.get(), 4, false); }
void BridgeSetup::RevHydraulic() { SelectKind(BridgeBeamPrefab6.get(), 5, false); }
// Same prefab and flag as ChangeSteel1; only Unlock differs, and the next selection of another
// kind clears it.
void BridgeSetup::LockUnlock() { SelectKind(BridgeBeamPrefab2.get(), 1, true); }

// Takes the six flags as given, unlike SelectKind, so the caller must make sure that exactly one
// is true and that it fits the prefab.
void BridgeSetup::SetBeamType(GameObject* prefab, bool road, bool steel1, bool steel2, bool cable, bool hydra,
                              bool revHydra) {
  _bangke.Reset(prefab);
  _road = road;
  _steel1 = steel1;
  _steel2 = steel2;
  _cable = cable;
  _hydra = hydra;
  _revHydra = revHydra;
  Unlock = false;
}

// ----- drawing permissions and delete mode -----

void BridgeSetup::AllowDraw() {
  for (BridgeBeam* beam : GetAllBeams()) beam->AllowSnapping();
  for (GameObject* anchor : GetAllAnchors())
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->AllowSnap();
}

void BridgeSetup::NotAllowDraw() {
  for (BridgeBeam* beam : GetAllBeams()) beam->NotAllowSnapping();
  for (GameObject* anchor : GetAllAnchors())
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->NotAllowSnap();
}

void BridgeSetup::SetDeleteMode(bool on) {
  World& world = gameObject()->world();
  for (GameObject* target : world.FindGameObjectsWithTag(Tags::kPointChecker)) {
    // Delete mode makes the checkers clickable for removal and enlarges their boxes from 4 by 4 to
    // 4 by 7, giving a larger target.
    if (auto* click = target->GetComponent<Click2D>()) click->BisaDihapus = on;
    if (auto* box = target->GetComponent<BoxCollider2D>()) box->set_size(on ? Vec2{4, 7} : Vec2{4, 4});
  }
  for (GameObject* point : world.FindGameObjectsWithTag(Tags::kPoint))
    if (auto* sphere = point->GetComponent<SphereCollider>()) sphere->set_enabled(!on);
  for (GameObject* anchor : world.FindGameObjectsWithTag(Tags::kAnchorDelete))
    if (GameObject* first = ChildAt(anchor, 0))
      if (auto* sphere = first->GetComponent<SphereCollider>()) sphere->set_enabled(!on);
}

void BridgeSetup::SetBeamsToShowForce(int value) {
  for (BridgeBeam* beam : GetAllBeams()) beam->BeamAppereanceState = value;
}

// Searches the container with false, which leaves out inactive objects; a hidden beam therefore
// misses the changes made through this list.
std::vector<BridgeBeam*> BridgeSetup::GetAllBeams() const {
  if (!_bridgeBeams) return {};
  return _bridgeBeams->GetComponentsInChildren<BridgeBeam>(false);
}

std::vector<GameObject*> BridgeSetup::GetAllAnchors() const {
  return gameObject()->world().FindGameObjectsWithTag(Tags::kAnchorDelete);
}

// ----- level stage -----

void BridgeSetup::SetLevelStage(eLevelStage stage) {
  // Set before the switch, so code called during it already sees the new stage. Any value other
  // than SetupStage takes the play path.
  CurrentStage = stage;
  if (stage != eLevelStage::SetupStage)
    EnterPlayStage();
  else
    EnterSetupStage();
}

// Prepares the run with time stopped. The caller has to set the time scale afterwards to start
// motion, as BridgeBuilderGUI::Play does.
void BridgeSetup::EnterPlayStage() {
  engine().clock().set_timeScale(0);
  // Has to come before the next line, which shows the node renderers; recorded afterwards, hidden
  // ones would count as visible and stay shown after the run.
  RememberNodeVisibility();
  SetSnapPointsVisible(true);
  OnOff2 = true;
  SetBeamsToPlay();
  AllowSnap = false;
  if (_ship) _ship->OnPlay();
  if (_audioSemi) _audioSemi->Allowed = true;
  if (BackgroundSound) StageUi::PlaySource(BackgroundSound.get(), true);
  if (_moveSlowly) {
    _moveSlowly->SetActive(false);
    StageUi::ClearCanvasAlpha(_moveSlowly.get());
  }
}

// Undoes EnterPlayStage: time runs again, beams and nodes return to their building state, and the
// ship, hydraulic connection and sounds are reset.
void BridgeSetup::EnterSetupStage() {
  engine().clock().set_timeScale(1);
  OnOff2 = false;
  SetBeamsToSetup();
  RestoreNodeVisibility();
  ResetNullFixed();
  // AllowSnap was cleared on entering the run and comes back only after a further 0.2 seconds.
  StartCoroutine(DelayAllowSnap(0.2f));
  if (_ship) _ship->OnSetup();
  HydroConnect = false;
  if (_audioSemi) {
    _audioSemi->StopAudio();
    _audioSemi->Allowed = false;
  }
  if (BackgroundSound) StageUi::PlaySource(BackgroundSound.get(), false);
  if (_moveSlowly) {
    _moveSlowly->SetActive(true);
    StageUi::FadeInCanvas(_moveSlowly.get());
  }
}

Routine BridgeSetup::DelayAllowSnap(float delay) {
  co_await WaitForSeconds{delay};
  AllowSnap = true;
}

// Nodes and components are switched over first and the unused nodes are hidden afterwards. Tes2On
// and TesOn skip inactive objects, so hiding first would leave those nodes out of the change.
void BridgeSetup::SetBeamsToPlay() {
  Tes2On();
  TesOn();
  for (BridgeBeam* beam : GetAllBeams()) beam->SetToPlay();
  for (GameObject* node : gameObject()->world().FindGameObjectsWithTag(Tags::kNonSnap)) node->SetActive(false);
  for (GameObject* anchor : GetAllAnchors())
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->OnPlay();
}

void BridgeSetup::SetBeamsToSetup() {
  // Both hydraulic flags are cleared before the beams are reset, so neither direction is still
  // requested when building resumes.
  if (_hydroStart) {
    _hydroStart->StartHydro = false;
    _hydroStart->Reversehydro = false;
  }
  if (_blockButton) _blockButton->SetActive(false);
  // Reaches only nodes that stayed active during the run; the loop at the end of this method
  // handles those that were hidden.
  Tes2Off();
  TesOff();
  for (BridgeBeam* beam : GetAllBeams()) beam->ResetToSetup();
  for (GameObject* anchor : GetAllAnchors())
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->OnSetup();
  if (snapPoints) {
    for (Transform* child : snapPoints->transform().children()) {
      GameObject* node = child->gameObject();
      // Read before SetActive, after which a hidden node could no longer be told from a visible
      // one.
      bool wasHidden = !node->activeSelf();
      node->SetActive(true);
      // A node hidden for the run missed the pinning above: its point bodies were freed at
      // Run and would fall from their places once shown again.
      if (auto* snap = wasHidden ? node->GetComponent<SnapControl>() : nullptr)
        for (auto& side : {snap->Kanan, snap->Kiri})
          if (side)
            if (auto* rp = side->GetComponent<RigidPoint>()) rp->OnSetup();
    }
  }
  if (_panelShip) StageUi::HidePanel(_panelShip.get());
}

// Gives each active node its run-time mass, stops its SnapControl and passes the run to the
// RigidPoint of its two sides. Either side may be empty.
void BridgeSetup::Tes2On() {
  if (!snapPoints) return;
  for (SnapControl* node : snapPoints->GetComponentsInChildren<SnapControl>(false)) {
    node->Change_Mass(Mass_SnapPoints);
    node->set_enabled(false);
    for (auto& side : {node->Kanan, node->Kiri})
      if (side)
        if (auto* rp = side->GetComponent<RigidPoint>()) rp->OnPlay();
  }
}

void BridgeSetup::Tes2Off() {
  if (!snapPoints) return;
  for (SnapControl* node : snapPoints->GetComponentsInChildren<SnapControl>(false)) {
    node->set_enabled(true);
    for (auto& side : {node->Kanan, node->Kiri})
      if (side)
        if (auto* rp = side->GetComponent<RigidPoint>()) rp->OnSetup();
    // Runs after both sides have been returned to setup, so the joint check sees the node's points
    // in their building state.
    node->CekFixedJoint();
  }
}

// Stops the per-frame work of snap points and beams for the run; TesOff is its mirror. Without a
// node container both return early and leave the beams' enabled state alone too.
void BridgeSetup::TesOn() {
  if (!snapPoints) return;
  for (SnapPoint* sp : snapPoints->GetComponentsInChildren<SnapPoint>(false)) sp->set_enabled(false);
  for (BridgeBeam* beam : GetAllBeams()) beam->set_enabled(false);
}

void BridgeSetup::TesOff() {
  if (!snapPoints) return;
  for (SnapPoint* sp : snapPoints->GetComponentsInChildren<SnapPoint>(false)) sp->set_enabled(true);
  for (BridgeBeam* beam : GetAllBeams()) beam->set_enabled(true);
}

// Clears both marks so that a run's result does not carry into the next one. The search includes
// inactive objects, since a marker may sit on something hidden.
void BridgeSetup::ResetNullFixed() {
  for (NullFixed* marker : gameObject()->world().FindObjectsOfType<NullFixed>(true)) {
    marker->off = false;
    marker->off2 = false;
  }
}

// Records which node renderers were on, including those on inactive nodes, and replaces any
// earlier record.
void BridgeSetup::RememberNodeVisibility() {
  _nodeRenderersShown.clear();
  if (!snapPoints) return;
  for (Renderer* r : snapPoints->GetComponentsInChildren<Renderer>(true))
    if (r->enabled()) _nodeRenderersShown.emplace_back(r);
}

void BridgeSetup::RestoreNodeVisibility() {
  // Hiding every node renderer here would leave the free nodes invisible after the first
  // run: the player could no longer see where a new beam may start.
  if (_nodeRenderersShown.empty()) return;
  // Hides the lot and then shows the recorded ones: if 3 of 10 were visible before the run,
  // exactly those 3 are visible again.
  if (snapPoints) Tint::SetRenderersEnabled(snapPoints.get(), false);
  for (auto& r : _nodeRenderersShown)
    if (Renderer* renderer = r.get()) renderer->set_enabled(true);
  // An empty record means nothing is pending, so entering setup again without a run leaves
  // visibility untouched.
  _nodeRenderersShown.clear();
}

void BridgeSetup::SetSnapPointsVisible(bool visible) {
  if (snapPoints) Tint::SetRenderersEnabled(snapPoints.get(), visible);
}

}  // namespace tw
