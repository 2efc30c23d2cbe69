#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The ship of a ship stage; prepares at Run and returns to its start when building resumes.
class ShipMover : public Behaviour<ShipMover> {
 public:
  bool AllowColor = true;  ///< steel beams show load colours (false while the ship passes)
  int plays = 0;

  void OnPlay() { ++plays; }
  void OnSetup() {}
};

}  // namespace tw
