#pragma once
#include "platform/engine/Component.h"

namespace tw {

class UiText;

/// The building screen's read-out, refreshed each frame from the stage controller: budget,
/// money left and score, each star's cost limit, and the selected material with its price
/// per metre. The values sit under their captions; the cost and the live stars beside them
/// are the stage controller's own widgets.
class StageHud : public Behaviour<StageHud> {
 public:
  Ref<UiText> budget, left, score, thresholds, material;

  /// "★★☆" for two stars of three.
  static std::string StarText(int stars);
  /// What the player draws with now and its price: "Steel 1 - 100 per m".
  static std::string MaterialText(const class BridgeSetup& setup);

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
