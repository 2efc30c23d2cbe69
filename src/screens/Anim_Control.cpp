#include "screens/Anim_Control.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "editing/AnimDeleteBeam.h"
#include "editing/DeleteBeamButton.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "screens/BlockingUIControl.h"
#include "screens/AnimControl.h"
#include "screens/SnapTutorControl.h"
#include "screens/Text_Tutorial_Control.h"
#include "screens/TutorialAutoSkip.h"
#include "screens/TutorialSave.h"
#include "testrun/NewPower.h"
#include "testrun/SingleBar.h"

namespace tw {
namespace {

using U = Anim_Control::Until;
using H = Anim_UI::Handler;
using S = Anim_Control::Spot;

S At(float x, float y) { return {{x, y}}; }
S Widget(const char* name, Vec2 offset = {}) { return {offset, name}; }
const S kFirstBeam{{}, nullptr, true};

/// The lesson on stage 1A, step i showing its instruction (the handler's or its own): three
/// road beams from the near anchor, one point at a time; Undo takes the third back; Delete,
/// a tap on the first beam, Delete again to stop; the road laid again to the far bank; Steel
/// chosen in the panel and explained; the two triangles under the road from the lower
/// anchors; Play; the camera swung with the side-look slider; the load colours explained;
/// Run; the gas to the finish.
const Anim_Control::Step kSteps[] = {
    {U::Road, At(-7, 0), At(-5, 0), H::None, 0},
    {U::Road, At(-5, 0), At(-3, 0), H::None, 1, 2},
    {U::Road, At(-3, 0), At(-1, 0), H::None, 2, 3},
    {U::Undone, Widget("UndoButton"), Widget("UndoButton"), H::StartUndo},
    {U::DeleteOn, Widget("DeleteButton"), Widget("DeleteButton"), H::UndoDone},
    {U::Handler, kFirstBeam, kFirstBeam, H::DeleteEntryDone},  // the delete watcher ends it
    {U::DeleteOff, Widget("DeleteButton"), Widget("DeleteButton"), H::DeleteInsideDone},
    {U::Road, At(-7, 0), At(-5, 0), H::DeleteExiteDone},
    {U::Road, At(-3, 0), At(-1, 0), H::None, 7, 3},
    {U::Road, At(-1, 0), At(1, 0), H::None, 7},
    {U::SteelChosen, Widget("Button Steel"), Widget("Button Steel"), H::OpenMaterial},
    {U::Handler, Widget("MaterialGotIt"), Widget("MaterialGotIt"), H::InsideMaterial},  // its button ends it
    {U::Steel, At(-7, -2), At(-5, 0), H::ExitMaterial},
    {U::Steel, At(1, -2), At(-1, 0), H::None, 11},
    {U::Steel, At(-5, 0), At(-3, -2), H::None, 12},
    {U::Steel, At(-1, 0), At(-3, -2), H::None, 13},
    {U::Steel, At(-3, 0), At(-3, -2), H::None, 14},
    {U::PlayPressed, Widget("PlayButton"), Widget("PlayButton"), H::StartPlayMode},
    {U::Handler, Widget("SideLook"), Widget("SideLook", {150, 0}), H::CameraMoveMode},  // the slider check ends it
    {U::Handler, Widget("ForceGotIt"), Widget("ForceGotIt"), H::ForceMode},            // its button ends it
    {U::Running, Widget("Run"), Widget("Run"), H::StartEngineMode},
    {U::Finish, Widget("Gas"), Widget("Gas"), H::None, 19, 0, true},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

bool Near(Vec3 p, Vec2 at) { return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f; }

/// True when a placed beam joins `a` and `b` (either way round).
bool Joins(const BridgeBeam& beam, Vec2 a, Vec2 b) {
  if (!beam._pointStart || !beam._pointEnd) return false;
  Vec3 p = beam._pointStart->transform().position(), q = beam._pointEnd->transform().position();
  return (Near(p, a) && Near(q, b)) || (Near(p, b) && Near(q, a));
}

/// True when `beam` is the one step `s` asks for: its two points, in its material.
bool Asked(const BridgeBeam& beam, const Anim_Control::Step& s) {
  bool kind = (s.until == U::Road && beam.Road) || (s.until == U::Steel && beam.Steel1);
  return kind && Joins(beam, s.from.at, s.to.at);
}

std::vector<BridgeBeam*> PlacedBeams() {
  std::vector<BridgeBeam*> placed;
  if (BridgeSetup::Instance)
    for (BridgeBeam* beam : BridgeSetup::Instance->GetAllBeams())
      if (beam->BeamState == 1) placed.push_back(beam);
  return placed;
}

}  // namespace

const MethodTable* Anim_Control::Methods() const {
  static const MethodTable table = MakeMethods<Anim_Control>({
      {"changeFirst", &Anim_Control::changeFirst},
      {"changeAnimationDelete", &Anim_Control::changeAnimationDelete},
      {"mouseRelease", &Anim_Control::mouseRelease},
      {"CountBeams", &Anim_Control::CountBeams},
  });
  return &table;
}

void Anim_Control::VisitRefs(RefVisitor& v) {
  v(Anim_);
  v(target);
  v(SnapControl);
  v(TextTutor);
  v(animUI);
  v(canvas);
  v(strip);
  v(accepted);
}

void Anim_Control::Stop() {
  ChangeAnim = 0;
  FirstComplete = MaterialOK = runSeen = false;
  accepted.clear();
  settle = 0;
  if (animUI) animUI->Reset();
  if (auto* watcher = gameObject()->GetComponentInChildren<AnimDeleteBeam>(true)) {
    watcher->StopAllCoroutines();
    watcher->isDone = false;
  }
  for (UiRect* ring : {Anim_.get(), target.get()})
    if (ring) ring->gameObject()->SetActive(false);
}

void Anim_Control::changeFirst() {
  Stop();
  Done = false;
  // The beams already there (none on a fresh stage) are the player's, not the lesson's to check.
  for (BridgeBeam* beam : PlacedBeams()) accepted.emplace_back(beam->gameObject());
  if (SnapControl) {
    SnapControl->UnlockSnap1();
    SnapControl->UnlockAnchor1();
  }
  if (auto* blockers = gameObject()->GetComponent<BlockingUIControl>()) blockers->BlockingUI(1);
  Enter(1);
}

void Anim_Control::changeAnimationDelete() {
  if (auto* watcher = gameObject()->GetComponentInChildren<AnimDeleteBeam>(true)) {
    watcher->isDone = false;
    watcher->StartAnimDelete();
  }
}

void Anim_Control::mouseRelease() { Invoke("CountBeams", 0.2f); }

void Anim_Control::CountBeams() {
  // Placed beams only: the beam still being drawn is a child of "BridgeBeamsContainer" too,
  // and counting it would move the lesson on before the beam is even let go. No stage or no
  // container counts as none, so the count never waits for either.
  ChildCount = static_cast<int>(PlacedBeams().size());
  Current_TutorialCount = ChildCount;
}

// A guided lesson keeps only the beam the step asks for: another one (a closed point, a
// second beam, the wrong material) is taken back with its undo entry and cost, so the
// bridge the lesson ends with is the one it taught, and the player is never left with a
// beam the shut Undo and Delete cannot remove.
bool Anim_Control::TakeBackUnasked() {
  bool any = false;
  const Step& step = kSteps[ChangeAnim - 1];
  for (BridgeBeam* beam : PlacedBeams()) {
    GameObject* o = beam->gameObject();
    if (std::any_of(accepted.begin(), accepted.end(), [o](const Ref<GameObject>& a) { return a.get() == o; })) continue;
    bool open = true;
    if (SnapControl)
      for (const Ref<GameObject>* end : {&beam->_pointStart, &beam->_pointEnd})
        if (*end) {
          Vec3 p = (*end)->transform().position();
          open = open && SnapControl->Accepts({std::round(p.x), std::round(p.y)});
        }
    if (open && Asked(*beam, step)) {
      accepted.emplace_back(o);  // checked once: a later lock does not take back a kept beam
      continue;
    }
    if (auto* undo = o->GetComponent<Destroyer>()) undo->DestroyObjectUndo();
    any = true;
  }
  return any;
}

// A step begun by its handler: the handler has shown its objects, blocker and text.
void Anim_Control::Reached(Anim_UI::Handler h) {
  if (Done) return;
  for (int n = std::max(ChangeAnim, 1); n <= kStepCount; ++n)
    if (kSteps[n - 1].begin == h && n > ChangeAnim) return Begun(n);
}

void Anim_Control::Enter(int step) {
  const Step& s = kSteps[step - 1];
  if (s.begin != H::None && animUI) return animUI->Run(s.begin);  // its handler calls Reached
  Begun(step);
  if (s.text >= 0 && TextTutor) TextTutor->ChangeText(s.text);
  if (s.unblock)
    if (auto* blockers = gameObject()->GetComponent<BlockingUIControl>()) blockers->ClearBlocking();
}

// Each step opens what its stroke needs, so the player can do exactly what the text asks.
void Anim_Control::Begun(int step) {
  ChangeAnim = step;
  if (kSteps[step - 1].begin == H::StartPlayMode) runSeen = false;
  CountBeams();
  entryCount = Current_TutorialCount;
  if (!SnapControl) return;
  switch (kSteps[step - 1].open) {
    case 1: SnapControl->UnlockSnap1(); break;
    case 2: SnapControl->UnlockSnap2(); break;
    case 3: SnapControl->UnlockSnap3(); break;
    case 4: SnapControl->UnlockSnap4(); break;
    default: break;
  }
}

bool Anim_Control::StepDone(const Step& s) const {
  const BridgeSetup* stage = BridgeSetup::Instance;
  World& world = gameObject()->world();
  auto deleting = [&] {
    auto* button = world.FindObjectOfType<DeleteBeamButton>();
    return button && button->on;
  };
  switch (s.until) {
    case U::Road:
    case U::Steel:
      for (BridgeBeam* beam : PlacedBeams())
        if (Asked(*beam, s)) return true;
      return false;
    case U::Undone: return Current_TutorialCount < entryCount;
    case U::DeleteOn: return deleting();
    case U::DeleteOff: return !deleting();
    case U::SteelChosen: return stage && stage->_steel1;
    case U::PlayPressed: {
      // Play fades the building panel out for the run (and the way back fades it in first).
      GameObject* animPlay = world.Find("AnimPlay");
      auto* fade = animPlay ? animPlay->GetComponent<AnimControl>() : nullptr;
      return fade ? fade->Reversed : stage && stage->OnOff2;
    }
    case U::Running: {
      auto* run = world.FindObjectOfType<SingleBar>();
      return run && run->Active;
    }
    case U::Finish:
      for (NewPower* p : world.FindObjectsOfType<NewPower>())
        if (p->Front && p->outcome == NewPower::Outcome::Finished) return true;
      return false;
    case U::Handler: return false;
  }
  return false;
}

void Anim_Control::Update() {
  if (ChangeAnim < 1 || Done) return;
  // Every frame, not only after the stage controller's call: whatever way a beam came in,
  // one the step did not ask for does not stay.
  if (TakeBackUnasked()) settle = 2;
  if (settle > 0) {
    --settle;
    return;
  }
  PlaceStrip();
  if (BackToBuilding()) return;
  CountBeams();
  if (StepDone(kSteps[ChangeAnim - 1])) {
    if (ChangeAnim == kStepCount) return Finish();
    Enter(ChangeAnim + 1);
  }
  MovePointer(kSteps[ChangeAnim - 1]);
}

// Past Play the steps are the test run's. Back in building (the car fell and the player
// retried, or pressed Build) they start again from Play, so the text never asks for what
// is not on screen.
bool Anim_Control::BackToBuilding() {
  int play = 0;
  for (int n = 1; n <= kStepCount; ++n)
    if (kSteps[n - 1].begin == H::StartPlayMode) play = n;
  if (!play || ChangeAnim <= play) return false;
  bool run = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  runSeen = runSeen || run;
  if (!runSeen || run) return false;
  if (animUI) animUI->Reset();
  ChangeAnim = play - 1;
  Enter(play);
  return true;
}

void Anim_Control::PlaceStrip() {
  if (!strip) return;
  bool run = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  strip->anchorMin = strip->anchorMax = run ? Vec2{0.5f, 1} : Vec2{0.5f, 0};
  strip->anchoredPosition = run ? Vec2{0, -235} : Vec2{0, 140};
}

void Anim_Control::Finish() {
  if (TextTutor) TextTutor->ChangeText(-1);
  Done = true;
  if (auto* save = gameObject()->GetComponent<TutorialSave>()) save->SaveTutor();
  if (auto* gate = gameObject()->world().FindObjectOfType<TutorialAutoSkip>()) gate->EndLesson();
}

bool Anim_Control::ScreenOf(const Spot& spot, Vec2& out) {
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  if (spot.widget) {
    GameObject* o = gameObject()->world().Find(spot.widget);
    auto* rect = o ? o->GetComponent<UiRect>() : nullptr;
    if (!rect || !o->activeInHierarchy()) return false;
    out = rect->screenCenter() + spot.at * scale;
    return true;
  }
  Camera* cam = Camera::main(engine());
  if (!cam) return false;
  Vec3 world{spot.at.x, spot.at.y, 0};
  if (spot.firstBeam) {
    auto placed = PlacedBeams();
    if (placed.empty() || !placed.front()->_pointStart || !placed.front()->_pointEnd) return false;
    world = (placed.front()->_pointStart->transform().position() + placed.front()->_pointEnd->transform().position()) * 0.5f;
  }
  Vec3 s = cam->WorldToScreenPoint(world);
  out = {s.x, s.y};
  return true;
}

// The pointer presses at `from`, slides to `to` and lifts, again and again. A target that is
// not there (yet) hides the pointer rather than the lesson waiting for it.
void Anim_Control::MovePointer(const Step& s) {
  if (!Anim_) return;
  Vec2 a, b;
  bool seen = ScreenOf(s.from, a) && ScreenOf(s.to, b);
  Anim_->gameObject()->SetActive(seen);
  bool stroke = seen && (std::abs(b.x - a.x) + std::abs(b.y - a.y)) > 1;
  if (target) target->gameObject()->SetActive(stroke);
  if (!seen) return;
  float t = std::fmod(static_cast<float>(engine().clock().time()), strokeSeconds) / strokeSeconds;
  float k = std::clamp((t - 0.15f) / 0.6f, 0.0f, 1.0f);
  k = k * k * (3 - 2 * k);
  Vec2 at = a + (b - a) * k;
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  Anim_->anchoredPosition = at * (1 / scale);
  if (stroke) target->anchoredPosition = b * (1 / scale);
}

}  // namespace tw
