#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

class UiButton;

/// Wait: the button stops taking presses and its label says so (a button of the stage
/// screens calls it while something it started is under way).
class ButtonWait : public Behaviour<ButtonWait> {
 public:
  // ----- template -----
  Ref<UiButton> ButtonTarget;
  float SizeFont = 20;               ///< canvas units
  std::string TextWait = "Wait…";    ///< the label meanwhile

  void Wait();
  void VisitRefs(RefVisitor& v) override { v(ButtonTarget); }
  const MethodTable* Methods() const override;
};

}  // namespace tw
