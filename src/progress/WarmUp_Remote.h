#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Shows the first-start warm-up's canvas when the remote setting "WarmUp" (default false)
/// says so, once the remote configuration's fetch completes. Showing it wakes its
/// `WarmUp_Controll`, which decides from the store whether this start is the first.
class WarmUp_Remote : public Behaviour<WarmUp_Remote> {
 public:
  static constexpr const char* kRemoteKey = "WarmUp";
  /// False in tool runs that picture the game (--screenshot): they show the game as it is,
  /// not a first start.
  static bool allowed;

  // ----- template -----
  Ref<GameObject> CanvasWarmUp;  ///< the warm-up's canvas, built hidden
  // ----- run-time state -----
  bool Warming = false;  ///< the remote setting as last fetched

  void Start() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(CanvasWarmUp); }

 private:
  int subscription_ = 0;
};

}  // namespace tw
