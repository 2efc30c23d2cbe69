#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"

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

 private:
  // ----- run-time state -----
  struct Shown {  // the stage controller's numbers the texts were made from (floats as bits)
    std::uint32_t budget = 0;
    int cost = 0;
    std::uint32_t score = 0, star1 = 0, star2 = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool texts_ = false;  // the texts below were made
  std::string budgetText_, leftText_, scoreText_, thresholdsText_;
  Color leftColor_{};
};

}  // namespace tw
