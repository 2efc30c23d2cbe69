#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The set-up of a test vehicle: its mass (given by the stage), torque and suspension.
class Adjust_Vehicle : public Behaviour<Adjust_Vehicle> {
 public:
  float Mass = 1000;  ///< kg
};

}  // namespace tw
