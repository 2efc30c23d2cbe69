#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class ScoreManager;

/// The live star display while building and in the test run: the stage controller calls
/// Star1/2/3 each frame by the cost; the first star always shows, `StarObj1` and
/// `StarObj2` are the second and third. The rating is handed to the ScoreManager.
class StarControl : public Behaviour<StarControl> {
 public:
  // ----- template -----
  Ref<GameObject> StarObj1, StarObj2;
  // ----- run-time state -----
  Ref<ScoreManager> scoreManager;  ///< on "MapSceneManager", found at creation

  void Start() override;
  void Star3() { Show(3); }
  void Star2() { Show(2); }
  void Star1() { Show(1); }
  /// The rating shown now, 1 … 3.
  int shown() const { return shown_; }

  void VisitRefs(RefVisitor& v) override {
    v(StarObj1);
    v(StarObj2);
    v(scoreManager);
  }

 private:
  void Show(int stars);
  int shown_ = 3;
};

}  // namespace tw
