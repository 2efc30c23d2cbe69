#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace tw {

/// Caps the game's frame rate by the machine's memory and paces frames itself, on the
/// object "Advanced FPS Counter". The engine's own cap is set out of reach and vertical
/// sync off, so this is the only pacing while it runs.
///
/// Each frame's deadline follows the previous deadline (not "now"), so a late frame is
/// made up by shorter waits; the main thread sleeps until the deadline, never spins.
class FrameRateManager : public Behaviour<FrameRateManager> {
 public:
  // ----- template -----
  int MaxRate = 9999;          ///< handed to the engine as its target rate: never reached
  float TargetFrameRate = 60;  ///< frames per second this paces to

  // ----- run-time state -----
  int64_t currentFrameTime = 0;  ///< deadline of the next frame, monotonic nanoseconds
  int systemMemorySize = 0;      ///< megabytes, read at creation
  int Quality = 0;               ///< device class 0..3

  /// The rate and class for `memoryMb` megabytes; exactly 3000 keeps what was there.
  static void Classify(int memoryMb, float& targetFrameRate, int& quality);

  /// (Re)starts pacing from now: one pacing routine at a time.
  void ChangeFrame_OfftCar();
  bool pacing() const { return routine_ != 0; }

  void Awake() override;
  const MethodTable* Methods() const override;

 private:
  Routine Pace();
  RoutineId routine_ = 0;
};

}  // namespace tw
