#include "app/LoadReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/physics/Joint.h"
#include "platform/render/LineRenderer.h"
#include "progress/SolutionFile.h"
#include "structure/HingeController.h"
#include "structure/MaterialSteel1.h"

namespace tw {

namespace {

float Ratio(float value, float limit) { return std::isfinite(limit) && limit > 0 ? value / limit : 0; }
}  // namespace

LoadReport::LoadReport(BridgeSetup& setup) {
  for (BridgeBeam* b : setup.GetAllBeams()) {
    if (!b->StartObj || !b->EndObj) continue;
    beams_.push_back({Ref<BridgeBeam>(b), b->StartObj->transform().position(), b->EndObj->transform().position()});
  }
}

float LoadReport::LoadOf(BridgeBeam& beam) {
  float load = 0;
  for (auto& end : {beam.CheckObj, beam.CheckObj2}) {
    auto* checker = end ? end->GetComponent<CheckerPoint>() : nullptr;
    if (!checker) continue;
    if (checker->Broken) load = std::max(load, 1.0f);
    if (HingeJoint* h = checker->Hinge())
      load = std::max({load, Ratio(h->currentForce().Length(), h->breakForce()),
                       Ratio(h->currentTorque().Length(), h->breakTorque())});
  }
  return load;
}

bool LoadReport::ShownColor(BridgeBeam& beam, Color& out) {
  Renderer* shown = nullptr;
  if (auto* steel = beam.BeamObj ? beam.BeamObj->GetComponent<MaterialSteel1>() : nullptr)
    shown = steel->rend3d && steel->rend3d->enabled() ? steel->rend3d.get() : steel->rend2d.get();
  else if (Transform* rope = beam.transform().Find("LineObj1"))
    shown = rope->gameObject()->GetComponent<LineRenderer>();
  if (!shown || !shown->sharedMaterial) return false;
  out = shown->sharedMaterial->color;
  return true;
}

void LoadReport::Sample() {
  for (Watched& w : beams_) {
    BridgeBeam* beam = w.beam.get();
    if (!beam) continue;
    w.load = std::max(w.load, LoadOf(*beam));
    Color c;
    if (!ShownColor(*beam, c)) continue;
    float redness = c.r - std::min(c.g, c.b);  // grey and white are 0, pure red is 1
    if (redness > w.redness) {
      w.redness = redness;
      w.color = c;
    }
  }
}

float LoadReport::MaxLoad() const {
  float m = 0;
  for (const Watched& w : beams_) m = std::max(m, w.load);
  return m;
}

std::string LoadReport::BeamLines(const std::string& stage) const {
  std::string out;
  for (const Watched& w : beams_) {
    BridgeBeam* b = w.beam.get();
    if (!b) continue;
    Vec3 s = w.from, e = w.to;
    char color[64] = "null";  // decks and rams show no load
    if (w.redness >= 0) std::snprintf(color, sizeof color, "[%.3f,%.3f,%.3f]", w.color.r, w.color.g, w.color.b);
    char line[320];
    std::snprintf(line, sizeof line,
                  "{\"stage\":\"%s\",\"phase\":\"beam\",\"kind\":\"%s\",\"from\":[%.2f,%.2f],\"to\":[%.2f,%.2f],"
                  "\"max_load\":%.4f,\"color\":%s}\n",
                  stage.c_str(), Solution::KindOf(*b), s.x, s.y, e.x, e.y, w.load, color);
    out += line;
  }
  return out;
}

}  // namespace tw
