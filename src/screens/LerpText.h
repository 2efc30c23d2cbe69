#pragma once
#include "screens/LerpFade.h"

namespace tw {

/// Follows another canvas group: its panel's alpha is the target's, every frame.
class LerpText : public Behaviour<LerpText, LerpFade> {
 public:
  Ref<CanvasGroup> target;

  void Update() override {
    if (target) SetAlpha(target->alpha);
  }
  void VisitRefs(RefVisitor& v) override {
    LerpFade::VisitRefs(v);
    v(target);
  }
};

}  // namespace tw
