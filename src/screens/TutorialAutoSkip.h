#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class LevelLoad;
class UiButton;

/// Decides, each time a stage opens, whether the lesson runs: only on stage index 0, only
/// while the lesson has not been done ("Tutorial" is 0), and only when a player is at the
/// window (a headless run or a replayed solution is never held up by it). Otherwise it
/// presses the lesson's skip button, which puts the stage back as it is without a lesson.
class TutorialAutoSkip : public Behaviour<TutorialAutoSkip> {
 public:
  // ----- template -----
  Ref<LevelLoad> levelManager;
  Ref<GameObject> skipButtonParent;
  Ref<UiButton> skipButton;     ///< ends the lesson (the stage as it is without one)
  Ref<GameObject> lesson;       ///< the lesson's screens, shown while it runs

  /// False in a run that replays a solution (set by the program at start-up).
  static inline bool lessonAllowed = true;

  // ----- run-time state -----
  Ref<BridgeSetup> stage;       ///< the stage decided for
  bool running = false;         ///< the lesson runs on it

  /// True when the lesson should run on the stage just opened.
  bool Wanted() const;
  /// The skip button's action: the lesson's screens go and every joint point opens.
  void EndLesson();

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Begin();
};

}  // namespace tw
