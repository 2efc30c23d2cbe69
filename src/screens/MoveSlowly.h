#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The building toolbar's slide: when building resumes after a test run the toolbar
/// (`Set_UI`) rises from below the screen's edge back to its place by critically damped
/// smoothing, so the player sees the building controls come back.
class MoveSlowly : public Behaviour<MoveSlowly> {
 public:
  // ----- template -----
  Ref<GameObject> Set_UI;       ///< the toolbar that slides (a UI object)
  float hiddenOffset = -140;    ///< canvas units below its place where the slide starts
  float smoothTime = 0.3f;      ///< s

  // ----- run-time state -----
  bool Active = false;  ///< a slide is running
  float velocity = 0;   ///< canvas units per second
  float Distance = 0;   ///< canvas units still to go

  /// Puts the toolbar below its place and starts the slide up.
  void MoveUp();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(Set_UI); }

 private:
  bool leftForRun_ = false;  // hidden because the test run began
};

}  // namespace tw
