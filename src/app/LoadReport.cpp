/*
 * Keeps, for each beam of a bridge, the highest joint load and the reddest colour seen during a
 * test run. The constructor lists the beams and where they stand at that moment, so it has to run
 * before the structure starts to move. Sample is then called once per step and only ever raises
 * the stored peaks. MaxLoad and BeamLines read those peaks afterwards and change nothing.
 */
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

// A force of 50 against a limit of 200 gives 0.25. An infinite or zero limit gives 0, so an
// unbreakable joint never counts as loaded and nothing is divided by zero.
float Ratio(float value, float limit) { return std::isfinite(limit) && limit > 0 ? value / limit : 0; }
}  // namespace

LoadReport::LoadReport(BridgeSetup& setup) {
  for (BridgeBeam* b : setup.GetAllBeams()) {
    if (!b->StartObj || !b->EndObj) continue;
    beams_.push_back({Ref<BridgeBeam>(b), b->StartObj->transform().position(), b->EndObj->transform().position()});
  }
}

// Takes the largest force or torque ratio over both ends of the beam, so one overloaded end is
// enough to mark it.
float LoadReport::LoadOf(Watched& w) {
  BridgeBeam& beam = *w.beam;
  float load = 0;
  const Ref<GameObject>* ends[] = {&beam.CheckObj, &beam.CheckObj2};
  for (int i = 0; i < 2; ++i) {
    GameObject* end = ends[i]->get();
    // The component search is repeated only when the end object differs from the remembered one;
    // an end that is gone clears its checker too.
    if (end != w.checkersOn[i].get()) {
      w.checkersOn[i].Reset(end);
      w.checkers[i].Reset(end ? end->GetComponent<CheckerPoint>() : nullptr);
    }
    CheckerPoint* checker = w.checkers[i].get();
    if (!checker) continue;
    // A broken end counts as at least 1 even when no hinge is left to measure.
    if (checker->Broken) load = std::max(load, 1.0f);
    if (HingeJoint* h = checker->Hinge())
      load = std::max({load, Ratio(h->currentForce().Length(), h->breakForce()),
                       Ratio(h->currentTorque().Length(), h->breakTorque())});
  }
  return load;
}

bool LoadReport::ShownColor(Watched& w, Color& out) {
  BridgeBeam& beam = *w.beam;
  if (beam.BeamObj.get() != w.steelOn.get()) {
    w.steelOn.Reset(beam.BeamObj.get());
    w.steel.Reset(beam.BeamObj ? beam.BeamObj->GetComponent<MaterialSteel1>() : nullptr);
  }
  Renderer* shown = nullptr;
  if (auto* steel = w.steel.get()) {
    shown = steel->rend3d && steel->rend3d->enabled() ? steel->rend3d.get() : steel->rend2d.get();
  } else {
    // The flag is set before the search, so a beam without this child is searched once and not at
    // every step.
    if (!w.ropeFound) {
      w.ropeFound = true;
      if (Transform* rope = beam.transform().Find("LineObj1")) w.rope.Reset(rope->gameObject()->GetComponent<LineRenderer>());
    }
    shown = w.rope.get();
  }
  if (!shown || !shown->sharedMaterial) return false;
  out = shown->sharedMaterial->color;
  return true;
}

void LoadReport::Sample() {
  for (Watched& w : beams_) {
    if (!w.beam) continue;
    w.load = std::max(w.load, LoadOf(w));
    Color c;
    if (!ShownColor(w, c)) continue;
    float redness = c.r - std::min(c.g, c.b);  // grey and white are 0, pure red is 1
    // Redness starts at -1, so a first grey reading of 0 is still stored. A colour of (0.9, 0.3,
    // 0.2) scores 0.7 and replaces it, while an equal score later keeps the earlier colour.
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
    // A beam destroyed during the run gets no line, though its peak still counts in MaxLoad.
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
