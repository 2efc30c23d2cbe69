#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Starts the hydraulic rams' strokes in the test run (on "BridgeSetup" of ship stages).
class HydraulicStart : public Behaviour<HydraulicStart> {
 public:
  bool StartHydro = false;
  bool Reversehydro = false;
};

}  // namespace tw
