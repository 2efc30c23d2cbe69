#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "progress/SolutionFile.h"

namespace tw {

class BridgeBeam;

/// What the hint keeps of one part drawn in the authoring mode: a stroke of the solution file,
/// that is the part's kind and the grid points it was drawn on. Everything else the part
/// carries (bodies, joints, colliders, its click handler, a cable's rope, a ram's stroke, a
/// node's weld marker) is left out, which is what turns a working bridge into a picture.
/// Added to the drawn parts by `HintPrefabs`, only while a stage is authored.
class HintPart : public Component {
 public:
  // ----- run-time state -----
  std::optional<Solution::Stroke> held;  ///< the part as last seen while building

  /// The part's stroke, taken again while building; none while it is not (or no longer) on
  /// the bridge. The test run moves, stretches and breaks the parts: the hint keeps each
  /// where it was drawn.
  std::optional<Solution::Stroke> Stroke();

 protected:
  virtual std::optional<Solution::Stroke> Now() const = 0;
};

/// A placed beam's share of the hint: its material and its two ends.
class BeamHintPart : public HintPart {
 public:
  // ----- template -----
  Ref<BridgeBeam> BeamSetup;  ///< the beam on the same object

  void VisitRefs(RefVisitor& v) override { v(BeamSetup); }

 protected:
  /// None while the beam is still being drawn, being taken back, or has no length.
  std::optional<Solution::Stroke> Now() const override;
};

}  // namespace tw
