#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiText;

/// The finish panel's texts, filled each time the panel opens: the stage's name, the score
/// and the earned stars (the second and third star shown only when earned).
class TextControl : public Behaviour<TextControl> {
 public:
  Ref<UiText> NameStageDisp;
  Ref<UiText> ScoreDisp;
  Ref<UiText> CostDisp;  ///< "Cost 1200 of 3000"
  Ref<GameObject> Star2, Star3;

  void OnEnable() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
