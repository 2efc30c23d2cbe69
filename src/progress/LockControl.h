#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiText;

/// The cover over a map page: stays until the player's stars over all stages reach
/// `minimumStar`, and shows how many there are of how many needed.
class LockControl : public Behaviour<LockControl> {
 public:
  // ----- template -----
  int minimumStar = 0;
  Ref<UiText> InputText;    ///< the player's total
  Ref<UiText> MinimumText;  ///< "/" + minimum

  // ----- run-time state -----
  int TotalStar = 0;

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    v(InputText);
    v(MinimumText);
  }
};

}  // namespace tw
