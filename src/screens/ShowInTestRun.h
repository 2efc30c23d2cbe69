#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Shows its canvas group only during the test run (the Run toggle, pedals and the way
/// back), and hides it while building, where those buttons mean nothing. Hidden, the group
/// lets presses through to the stage.
class ShowInTestRun : public Behaviour<ShowInTestRun> {
 public:
  void LateUpdate() override;
};

}  // namespace tw
