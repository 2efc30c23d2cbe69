#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The three star icons of a stage card.
class ScoreIconManager : public Behaviour<ScoreIconManager> {
 public:
  // ----- template -----
  Ref<GameObject> Star1, Star2, Star3;

  // ----- run-time state -----
  int ScoreIcon = 0;  ///< stars to show, 0 … 3

  /// Shows `ScoreIcon` stars; any other value leaves the icons as they are.
  void UpdataScore();
  void VisitRefs(RefVisitor& v) override {
    v(Star1);
    v(Star2);
    v(Star3);
  }
};

}  // namespace tw
