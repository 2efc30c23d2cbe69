#pragma once
#include "platform/engine/Component.h"

namespace tw {

class UiText;

/// The building screen's read-out, refreshed each frame from the stage controller: budget,
/// money left and score, and each star's cost limit. The values sit under their captions;
/// the cost and the live stars beside them are the stage controller's own widgets, the
/// selected material and its price the material panel's.
class StageHud : public Behaviour<StageHud> {
 public:
  Ref<UiText> budget, left, score, thresholds;

  /// "★★☆" for two stars of three.
  static std::string StarText(int stars);

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
