#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The stage-wide switch of the rams' two strokes: `StartHydro` sends every ram out (its
/// first stroke), `Reversehydro` brings it back. On a hydraulic-span stage the first stroke
/// starts on the first frame of every test run; the ship calls `Back` once it has passed.
class HydroStart : public Behaviour<HydroStart> {
 public:
  // ----- run-time state -----
  bool StartHydro = false;    ///< the rams make their first stroke
  bool Reversehydro = false;  ///< the rams make their second stroke (back)
  bool HydraulicMap = false;  ///< copy of the stage controller's flag: the stage has a span that opens
  bool _fired = false;        ///< the first stroke was started in this test run

  void OnHydro() { StartHydro = true; }
  void Back() { Reversehydro = true; }

  void Update() override;
};

}  // namespace tw
