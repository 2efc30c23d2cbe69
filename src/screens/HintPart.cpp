#include "screens/HintPart.h"

#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"

namespace tw {
namespace {

/// Beam ends sit on grid points; the solution format takes whole numbers there.
Vec2 GridPointOf(const GameObject& o) {
  Vec3 p = o.transform().position();
  return {std::round(p.x), std::round(p.y)};
}

}  // namespace

std::optional<Solution::Stroke> HintPart::Stroke() {
  bool testRun = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (!testRun) held = Now();
  return held;
}

std::optional<Solution::Stroke> BeamHintPart::Now() const {
  const BridgeBeam* beam = BeamSetup.get();
  // A beam taken back (over budget, crossing, the hinge tool's own click) is destroyed at the
  // end of the frame that placed it: it never was part of the bridge.
  if (!beam || beam->BeamState != 1 || beam->gameObject()->destroy_pending() || !beam->_pointStart || !beam->_pointEnd)
    return std::nullopt;
  Solution::Stroke s{Solution::KindOf(*beam), GridPointOf(*beam->_pointStart), GridPointOf(*beam->_pointEnd)};
  if (s.from.x == s.to.x && s.from.y == s.to.y) return std::nullopt;
  return s;
}

}  // namespace tw
