#include "screens/Anim_Control.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "screens/SnapTutorControl.h"
#include "screens/Text_Tutorial_Control.h"
#include "screens/TutorialAutoSkip.h"
#include "screens/TutorialSave.h"
#include "shared/Tags.h"
#include "testrun/NewPower.h"
#include "testrun/SingleBar.h"

namespace tw {
namespace {

using U = Anim_Control::Until;

/// The lesson on stage 1A: the road from the near anchor to the far one, one joint point at
/// a time; then Steel and the two triangles under it from the lower anchors; then Play, Run
/// and the gas. Step i shows instruction text i.
const Anim_Control::Step kSteps[] = {
    {U::Beams, 1, {{-7, 0}}, {{-5, 0}}},
    {U::Beams, 2, {{-5, 0}}, {{-3, 0}}},
    {U::Beams, 3, {{-3, 0}}, {{-1, 0}}},
    {U::Beams, 4, {{-1, 0}}, {{1, 0}}},
    {U::Steel, 0, {{}, "Button Steel"}, {{}, "Button Steel"}},
    {U::Beams, 5, {{-7, -2}}, {{-5, 0}}},
    {U::Beams, 6, {{1, -2}}, {{-1, 0}}},
    {U::Beams, 7, {{-5, 0}}, {{-3, -2}}},
    {U::Beams, 8, {{-1, 0}}, {{-3, -2}}},
    {U::Beams, 9, {{-3, 0}}, {{-3, -2}}},
    {U::TestRun, 0, {{}, "PlayButton"}, {{}, "PlayButton"}},
    {U::Running, 0, {{}, "Run"}, {{}, "Run"}},
    {U::Finish, 0, {{}, "Gas"}, {{}, "Gas"}},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

}  // namespace

int Anim_Control::StepCount() { return kStepCount; }

const MethodTable* Anim_Control::Methods() const {
  static const MethodTable table = MakeMethods<Anim_Control>({
      {"changeFirst", &Anim_Control::changeFirst},
      {"mouseRelease", &Anim_Control::mouseRelease},
      {"CountBeams", &Anim_Control::CountBeams},
  });
  return &table;
}

void Anim_Control::VisitRefs(RefVisitor& v) {
  v(Anim_);
  v(SnapControl);
  v(TextTutor);
  v(canvas);
}

void Anim_Control::changeFirst() {
  MaterialOK = Done = false;
  CountBeams();
  if (SnapControl) SnapControl->UnlockSnap1();
  Enter(1);
}

void Anim_Control::mouseRelease() { Invoke("CountBeams", 0.2f); }

bool Anim_Control::TakeBackClosedBeams() {
  if (!SnapControl || !BridgeSetup::Instance) return false;
  bool any = false;
  for (BridgeBeam* beam : BridgeSetup::Instance->GetAllBeams()) {
    if (beam->BeamState != 1) continue;
    bool open = true;
    for (const Ref<GameObject>* end : {&beam->_pointStart, &beam->_pointEnd})
      if (*end) {
        Vec3 p = (*end)->transform().position();
        open = open && SnapControl->Accepts({std::round(p.x), std::round(p.y)});
      }
    if (open) continue;
    if (auto* undo = beam->gameObject()->GetComponent<Destroyer>()) undo->DestroyObjectUndo();
    any = true;
  }
  return any;
}

void Anim_Control::CountBeams() {
  // Placed beams only: the beam still being drawn is a child of "BridgeBeamsContainer" too,
  // and counting it would move the lesson on before the beam is even let go. No stage or no
  // container counts as none, so the count never waits for either.
  ChildCount = 0;
  if (BridgeSetup::Instance)
    for (BridgeBeam* beam : BridgeSetup::Instance->GetAllBeams()) ChildCount += beam->BeamState == 1 ? 1 : 0;
  Current_TutorialCount = ChildCount;
}

// Each step opens what its stroke needs, so the player can do exactly what the text asks.
void Anim_Control::Enter(int step) {
  ChangeAnim = step;
  if (TextTutor) TextTutor->ChangeText(step - 1);
  if (!SnapControl) return;
  switch (step) {
    case 2: SnapControl->UnlockSnap2(); break;
    case 3: SnapControl->UnlockSnap3(); break;
    case 6: SnapControl->UnlockAnchor1(); break;
    case 7: SnapControl->UnlockAnchor2(); break;
    case 8: SnapControl->UnlockSnap4(); break;
    default: break;
  }
}

bool Anim_Control::StepDone(const Step& s) const {
  const BridgeSetup* stage = BridgeSetup::Instance;
  switch (s.until) {
    case U::Beams: return Current_TutorialCount >= s.beams;
    case U::Steel: return stage && stage->_steel1;
    case U::TestRun: return stage && stage->OnOff2;
    case U::Running: {
      auto* run = gameObject()->world().FindObjectOfType<SingleBar>();
      return run && run->Active;
    }
    case U::Finish:
      for (NewPower* p : gameObject()->world().FindObjectsOfType<NewPower>())
        if (p->Front && p->outcome == NewPower::Outcome::Finished) return true;
      return false;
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
  const Step& step = kSteps[ChangeAnim - 1];
  if (step.until == U::Beams) CountBeams();
  if (StepDone(step)) {
    if (step.until == U::Steel) MaterialOK = true;
    if (ChangeAnim == kStepCount) return Finish();
    Enter(ChangeAnim + 1);
  }
  MovePointer(kSteps[ChangeAnim - 1]);
}

void Anim_Control::Finish() {
  Done = true;
  ChangeAnim = 0;
  if (auto* save = gameObject()->GetComponent<TutorialSave>()) save->SaveTutor();
  if (TextTutor) TextTutor->ChangeText(-1);
  if (auto* gate = gameObject()->world().FindObjectOfType<TutorialAutoSkip>()) gate->EndLesson();
}

bool Anim_Control::ScreenOf(const Spot& spot, Vec2& out) {
  if (spot.widget) {
    GameObject* o = gameObject()->world().Find(spot.widget);
    auto* rect = o ? o->GetComponent<UiRect>() : nullptr;
    if (!rect) return false;
    out = rect->screenCenter();
    return true;
  }
  Camera* cam = Camera::main(engine());
  if (!cam) return false;
  Vec3 s = cam->WorldToScreenPoint({spot.at.x, spot.at.y, 0});
  out = {s.x, s.y};
  return true;
}

// The pointer presses at `from`, slides to `to` and lifts, again and again. A widget that is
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
  float scale = canvas ? canvas->scaleFactor() : 1;
  Anim_->anchoredPosition = at * scale;
}

}  // namespace tw
