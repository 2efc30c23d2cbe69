#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Keeps RunGuard's watch over a test run in the game (the window, a screenshot replay), as
/// the headless runner does over its own: a body that flies off or turns to NaN, or a run
/// that falls far behind real time, stops the run. Game time then stands still and the
/// failed panel says why, so the window neither hangs nor shows a bridge flying apart.
class RunGuardWatch : public Behaviour<RunGuardWatch> {
 public:
  /// s: the longest real frame counted toward the run's wall time; a longer one is the whole
  /// program stalled (a suspended machine, a dragged window), not the run.
  static constexpr double kLongestCountedFrame = 5;

  // ----- template -----
  Ref<GameObject> failedPanel;  ///< "D_CanvasDisp" child 1, found at Start when not set

  // ----- run-time state -----
  bool watching = false;     ///< a test run is on
  double gameSeconds = 0;    ///< s of game time since the run began
  double wallSeconds = 0;    ///< s of real time its frames took while game time ran
  std::string stopped;       ///< why the run was stopped ("" while it was not)

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(failedPanel); }

 private:
  void Stop(const std::string& reason, const char* panelText);
};

}  // namespace tw
