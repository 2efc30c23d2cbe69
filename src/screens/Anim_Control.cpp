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
#include "screens/Lerper2.h"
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
    {U::Beam, At(-7, 0), At(-5, 0), H::None, 0},
    {U::Beam, At(-5, 0), At(-3, 0), H::None, 1, 2},
    {U::Beam, At(-3, 0), At(-1, 0), H::None, 2, 3},
    {U::Undone, Widget("UndoButton"), Widget("UndoButton"), H::StartUndo},
    {U::DeleteOn, Widget("DeleteButton"), Widget("DeleteButton"), H::UndoDone},
    {U::Handler, kFirstBeam, kFirstBeam, H::DeleteEntryDone},  // the delete watcher ends it
    {U::DeleteOff, Widget("DeleteButton"), Widget("DeleteButton"), H::DeleteInsideDone},
    {U::Beam, At(-7, 0), At(-5, 0), H::DeleteExiteDone},
    {U::Beam, At(-3, 0), At(-1, 0), H::None, 7, 3},
    {U::Beam, At(-1, 0), At(1, 0), H::None, 7},
    {U::Steel, Widget("Button Steel"), Widget("Button Steel"), H::OpenMaterial},
    {U::Handler, Widget("MaterialGotIt"), Widget("MaterialGotIt"), H::InsideMaterial},  // its button ends it
    {U::Beam, At(-7, -2), At(-5, 0), H::ExitMaterial},
    {U::Beam, At(1, -2), At(-1, 0), H::None, 11},
    {U::Beam, At(-5, 0), At(-3, -2), H::None, 12},
    {U::Beam, At(-1, 0), At(-3, -2), H::None, 13},
    {U::Beam, At(-3, 0), At(-3, -2), H::None, 14},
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

std::vector<BridgeBeam*> PlacedBeams() {
  std::vector<BridgeBeam*> placed;
  if (BridgeSetup::Instance)
    for (BridgeBeam* beam : BridgeSetup::Instance->GetAllBeams())
      if (beam->BeamState == 1) placed.push_back(beam);
  return placed;
}

}  // namespace

int Anim_Control::StepCount() { return kStepCount; }
const Anim_Control::Step& Anim_Control::StepAt(int n) { return kSteps[std::clamp(n, 1, kStepCount) - 1]; }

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
  v(SnapControl);
  v(TextTutor);
  v(animUI);
  v(canvas);
  v(strip);
  v(accepted);
}

void Anim_Control::Stop() {
  ChangeAnim = 0;
  FirstComplete = MaterialOK = false;
  accepted.clear();
  settle = 0;
  if (animUI) animUI->Reset();
  if (auto* watcher = gameObject()->GetComponentInChildren<AnimDeleteBeam>(true)) {
    watcher->StopAllCoroutines();
    watcher->isDone = false;
  }
  if (Anim_) Anim_->gameObject()->SetActive(false);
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

bool Anim_Control::TakeBackClosedBeams() {
  if (!SnapControl) return false;
  bool any = false;
  for (BridgeBeam* beam : PlacedBeams()) {
    GameObject* o = beam->gameObject();
    if (std::any_of(accepted.begin(), accepted.end(), [o](const Ref<GameObject>& a) { return a.get() == o; })) continue;
    bool open = true;
    for (const Ref<GameObject>* end : {&beam->_pointStart, &beam->_pointEnd})
      if (*end) {
        Vec3 p = (*end)->transform().position();
        open = open && SnapControl->Accepts({std::round(p.x), std::round(p.y)});
      }
    if (open) {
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
    case U::Beam:
      for (BridgeBeam* beam : PlacedBeams())
        if (Joins(*beam, s.from.at, s.to.at)) return true;
      return false;
    case U::Undone: return Current_TutorialCount < entryCount;
    case U::DeleteOn: return deleting();
    case U::DeleteOff: return !deleting();
    case U::Steel: return stage && stage->_steel1;
    case U::PlayPressed: {
      Camera* cam = Camera::main(engine());
      auto* flight = cam ? cam->gameObject()->GetComponent<Lerper2>() : nullptr;
      return (stage && stage->OnOff2) || (flight && flight->enabled());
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
  // one that ends on a closed point does not stay.
  if (TakeBackClosedBeams()) settle = 2;
  if (settle > 0) {
    --settle;
    return;
  }
  PlaceStrip();
  CountBeams();
  if (StepDone(kSteps[ChangeAnim - 1])) {
    if (ChangeAnim == kStepCount) return Finish();
    Enter(ChangeAnim + 1);
  }
  MovePointer(kSteps[ChangeAnim - 1]);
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
  if (!seen) return;
  float t = std::fmod(static_cast<float>(engine().clock().time()), strokeSeconds) / strokeSeconds;
  float k = std::clamp((t - 0.15f) / 0.6f, 0.0f, 1.0f);
  k = k * k * (3 - 2 * k);
  Vec2 at = a + (b - a) * k;
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  Anim_->anchoredPosition = at * (1 / scale);
}

}  // namespace tw
