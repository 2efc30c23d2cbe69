#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The star display of the stage screens: shows one, two or three stars for the cost.
class StarDisplay : public Behaviour<StarDisplay> {
 public:
  int shown = 3;
  void Star1() { shown = 1; }
  void Star2() { shown = 2; }
  void Star3() { shown = 3; }
};

}  // namespace tw
