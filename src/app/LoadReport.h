#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class CheckerPoint;
class GameObject;
class LineRenderer;
class MaterialSteel1;

/// Watches the player's structure through a test run for the level designer: each beam's
/// highest end-joint load over its break force, and the colour it showed at that load.
class LoadReport {
 public:
  explicit LoadReport(BridgeSetup& setup);

  /// Takes this step's loads and colours.
  void Sample();
  /// The highest load over break force of any beam (1 or more: a joint broke).
  float MaxLoad() const;
  /// One JSON line per beam: kind, ends, peak load, colour at the peak.
  std::string BeamLines(const std::string& stage) const;

 private:
  struct Watched {
    Ref<BridgeBeam> beam;
    Vec3 from, to;  // where it was drawn
    float load = 0;
    float redness = -1;
    Color color{};
    // The parts a sample reads, found once per part object (a beam's parts keep their
    // components through a run): each step's component searches were a tenth of a run.
    Ref<GameObject> checkersOn[2];  // the end objects the checkers were found on
    Ref<CheckerPoint> checkers[2];
    Ref<GameObject> steelOn;  // the beam body the steel look was found on
    Ref<MaterialSteel1> steel;
    bool ropeFound = false;
    Ref<LineRenderer> rope;
  };
  static float LoadOf(Watched& w);
  static bool ShownColor(Watched& w, Color& out);
  std::vector<Watched> beams_;
};

}  // namespace tw
