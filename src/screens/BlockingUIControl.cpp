#include "screens/BlockingUIControl.h"

#include <algorithm>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "shared/ChildAt.h"

namespace tw {
namespace {

// Panes reach this far past the opening, so they cover any screen shape.
constexpr float kFar = 10000;

/// The first placed beam, whose removal the delete step asks for (the lesson's delete
/// watcher looks at the same beam).
BridgeBeam* FirstBeam() {
  if (!BridgeSetup::Instance) return nullptr;
  for (BridgeBeam* beam : BridgeSetup::Instance->GetAllBeams())
    if (beam->BeamState == 1) return beam;
  return nullptr;
}

}  // namespace

void BlockingUIControl::VisitRefs(RefVisitor& v) {
  for (auto& b : Block) v(b);
  v(canvas);
}

const MethodTable* BlockingUIControl::Methods() const {
  static const MethodTable table = [] {
    MethodTable t;
    for (int n = 1; n <= kCount; ++n)
      t.emplace("BlockingUI" + std::to_string(n), [n](Component& c) { static_cast<BlockingUIControl&>(c).BlockingUI(n); });
    t.emplace("ClearBlocking", [](Component& c) { static_cast<BlockingUIControl&>(c).ClearBlocking(); });
    return t;
  }();
  return &table;
}

void BlockingUIControl::BlockingUI(int n) {
  shown = n >= 1 && n <= kCount ? n : 0;
  for (int i = 0; i < kCount; ++i)
    if (Block[i]) Block[i]->SetActive(i + 1 == shown);
  LateUpdate();  // the opening is right from the first frame it shows
}

bool BlockingUIControl::OpeningOf(int n, Vec2& min, Vec2& max) {
  if (n < 1 || n > kCount) return false;
  const Opening& o = openings[n - 1];
  float scale = canvas ? canvas->scaleFactor() : 1;
  float pad = padding * scale;
  if (!o.widget.empty()) {
    GameObject* target = gameObject()->world().Find(o.widget);
    auto* rect = target ? target->GetComponent<UiRect>() : nullptr;
    if (!rect || !target->activeInHierarchy()) return false;
    min = rect->screenMin() - Vec2{pad, pad};
    max = rect->screenMax() + Vec2{pad, pad};
    return true;
  }
  if (o.firstBeam) {
    BridgeBeam* beam = FirstBeam();
    Camera* cam = Camera::main(engine());
    if (!beam || !cam || !beam->_pointStart || !beam->_pointEnd) return false;
    Vec3 a = cam->WorldToScreenPoint(beam->_pointStart->transform().position());
    Vec3 b = cam->WorldToScreenPoint(beam->_pointEnd->transform().position());
    min = Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - Vec2{pad * 2, pad * 2};
    max = Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + Vec2{pad * 2, pad * 2};
    return true;
  }
  Vec2 screen{kFar, kFar};
  if (canvas)
    if (auto* rect = canvas->gameObject()->GetComponent<UiRect>()) screen = rect->screenMax();
  min = o.marginMin * scale;
  max = screen - o.marginMax * scale;
  return max.x > min.x && max.y > min.y;
}

// The shown blocker's opening follows its target; with the target gone (not built yet, or
// hidden) the blocker covers everything until it comes back.
void BlockingUIControl::LateUpdate() {
  if (!shown || !Block[shown - 1]) return;
  Vec2 min{0, 0}, max{0, 0};
  if (!OpeningOf(shown, min, max)) min = max = {-kFar, -kFar};
  Place(Block[shown - 1].get(), min, max);
}

void BlockingUIControl::Place(GameObject* block, Vec2 min, Vec2 max) {
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  Vec2 lo = min * (1 / scale), hi = max * (1 / scale);
  // Below, above, left of and right of the opening.
  const Vec2 at[4] = {{-kFar, -kFar}, {-kFar, hi.y}, {-kFar, lo.y}, {hi.x, lo.y}};
  const Vec2 size[4] = {{3 * kFar, lo.y + kFar}, {3 * kFar, kFar}, {lo.x + kFar, hi.y - lo.y}, {kFar, hi.y - lo.y}};
  for (int i = 0; i < 4; ++i)
    if (GameObject* pane = ChildAt(block, i))
      if (auto* rect = pane->GetComponent<UiRect>()) {
        rect->anchoredPosition = at[i];
        rect->sizeDelta = {std::max(size[i].x, 0.0f), std::max(size[i].y, 0.0f)};
      }
}

}  // namespace tw
