#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

class BridgeSetup;
struct Solution;

/// Hint authoring: in a stage opened with `--author-hint CODE` the bridge drawn there is kept
/// as the stage's reference solution (data/solutions/CODE.json), rewritten after every change,
/// and from then on it is the stage's hint picture. In a player's run it does nothing; on a
/// stage that scores itself (`AutoScore`) it switches itself off.
class HintPrefabs : public Behaviour<HintPrefabs> {
 public:
  /// The stage being authored ("" in a player's run), set by the program at start-up.
  static inline std::string authorStage;

  // ----- template -----
  bool IsDrawHint = false;  ///< this run draws a hint
  std::string path;         ///< where the solution goes ("" = the stage's file in the game data)

  // ----- run-time state -----
  std::string written;      ///< the last text written, so an unchanged bridge is not rewritten
  bool primed = false;      ///< the opening bridge has been taken as the starting point

  /// The open stage's placed beams as a solution, in placing order.
  static Solution Drawn(const BridgeSetup& stage, const std::string& code);
  /// The solution file text for `bridge`.
  static std::string Text(const Solution& bridge);

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tw
