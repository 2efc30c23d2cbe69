#include "screens/Lerper2.h"

#include <algorithm>
#include <cmath>

#include "camera/PerspectivePan.h"
#include "construction/BridgeBuilderGUI.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "screens/AnimControl.h"
#include "screens/NewScriptBackNext.h"
#include "services/Share/ShareButton.h"
#include "shared/SmoothDamp.h"

namespace tw {
namespace {

Quat Blend(Quat a, Quat b, float t) {
  // The shorter way round: q and -q are the same rotation.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float s = dot < 0 ? -1.0f : 1.0f;
  Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
  return q.Normalized();
}

}  // namespace

void Lerper2::VisitRefs(RefVisitor& v) {
  v(target1);
  v(target2);
  v(change);
  v(AnimTarget);
  v(Builder);
  v(PanZoom);
  v(FinishObj);
  v(ShareObj);
  v(ScoreLeaderboard);
}

const MethodTable* Lerper2::Methods() const {
  static const MethodTable table = MakeMethods<Lerper2>(
      {{"Draw", &Lerper2::Draw}, {"Draw1", &Lerper2::Draw1}, {"OnTes", &Lerper2::OnTes}, {"Finishclick", &Lerper2::Finishclick}});
  return &table;
}

// Every flight starts fully zoomed out: the targets stand at the stage's farthest zoom, and
// the pan component takes the camera's depth from its zoom when it gets the camera back.
void Lerper2::Draw() {
  DrawBack = true;
  DrawStart = false;
  if (PanZoom) PanZoom->OriginZoom();
}

void Lerper2::Draw1() {
  DrawBack = false;
  DrawStart = true;
  if (PanZoom) PanZoom->OriginZoom();
}

void Lerper2::Finishclick() {
  FinishDisp = false;
  FinishDisp2 = false;
  if (PanZoom) PanZoom->OriginZoom();
}

bool Lerper2::Near(const GameObject* target) const {
  // Each axis within 1 % of the target's value (and 2 cm at least, for values near 0): the
  // window the arrival tests mean, whatever the signs of the coordinates.
  Vec3 c = transform().localPosition(), t = target->transform().localPosition();
  auto close = [](float a, float b) { return std::fabs(a - b) <= std::max(kArrival * std::fabs(b), 0.02f); };
  return close(c.x, t.x) && close(c.y, t.y) && close(c.z, t.z);
}

void Lerper2::HandOver() {
  set_enabled(false);
  if (PanZoom) PanZoom->set_enabled(true);
}

void Lerper2::Update() {
  if (!target1 || !target2 || !change) return;
  const AnimControl& anim = *change;
  if (Near(target1.get()) && !DrawBack && anim.Finished2 && !FinishDisp) return HandOver();
  if (Near(target2.get()) && !DrawStart && anim.OnPlay && !FinishDisp) return HandOver();
  if (FinishDisp && !FinishDisp2 && Near(target1.get())) {
    FinishDisp2 = true;
    StartCoroutine(FinishDisplay());
  }
  if (anim.OnPlay && !FinishDisp) return HandOver();
  if (anim.Finished2) {
    if (!moving1) {
      moving1 = true;  // the first frame of the flight only arms it
      return;
    }
    if (!Tes) {
      Tes = true;
      if (Builder) Builder->Play();
    }
    MoveToward(target1.get());
  } else {
    moving1 = false;
    MoveToward(target2.get());
  }
}

void Lerper2::MoveToward(const GameObject* target) {
  float dt = engine().clock().deltaTime();
  Vec3 from = transform().position(), to = target->transform().position();
  transform().set_position({SmoothDamp(from.x, to.x, velocity.x, smoothTime, dt),
                            SmoothDamp(from.y, to.y, velocity.y, smoothTime, dt),
                            SmoothDamp(from.z, to.z, velocity.z, smoothTime, dt)});
  transform().set_rotation(Blend(transform().rotation(), target->transform().rotation(), 0.1f));
}

Routine Lerper2::FinishDisplay() {
  co_await WaitForSeconds{0.01};
  Log::Debug("Shoot");
  if (ShareObj)
    if (auto* share = ShareObj->GetComponent<ShareButton>()) share->Shoot();
  if (FinishObj) FinishObj->SetActive(true);
  ++finishDisplays;
  if (FinishObj)
    if (auto* nav = FinishObj->GetComponent<NewScriptBackNext>()) nav->CountFinish();
  if (ScoreLeaderboard)
    for (auto& c : ScoreLeaderboard->components())
      if (const MethodTable* m = c->Methods(); m && m->count("Initilize")) c->SendMessage("Initilize");
}

}  // namespace tw
