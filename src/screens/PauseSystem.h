#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The pause key: Esc (the phone's back button) pauses and resumes in turn. While paused,
/// game time stands still and `pauseMenu` is shown.
class PauseSystem : public Behaviour<PauseSystem> {
 public:
  Ref<GameObject> pauseMenu;
  bool isPaused = false;

  bool GetIsPaused() const { return isPaused; }
  void SetPaused(bool paused);
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(pauseMenu); }
};

}  // namespace tw
