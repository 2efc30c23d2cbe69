#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The ship of a ship stage; prepares at Run and returns to its start when building resumes.
/// (Sailing comes with the ships; until then the span is always clear.)
class ShipMover : public Behaviour<ShipMover> {
 public:
  bool AllowColor = true;       ///< the ship has passed and the span is down
  bool TanpaHydroBeam = false;  ///< the ship stage is played without hydraulic beams
  int plays = 0;

  void OnPlay() { ++plays; }
  void OnSetup() {}
};

}  // namespace tw
