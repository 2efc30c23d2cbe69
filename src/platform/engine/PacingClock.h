#pragma once
#include <cstdint>

#include "platform/engine/EngineSystem.h"

namespace tw {

class Engine;

/// The main thread's monotonic clock and its sleep between frames, in integer nanoseconds
/// (a float of seconds since start-up loses sub-millisecond precision after a few days).
///
/// The window's main loop installs the steady one; without it (headless runs, tests) the
/// engine gets a virtual one that follows the engine's own real time and never blocks, so
/// paced code runs the same and stays repeatable.
class PacingClock : public EngineSystem {
 public:
  /// Nanoseconds on the monotonic clock.
  virtual int64_t NowTicks() = 0;
  /// Blocks the calling thread until `ticks` (returns at once for a past deadline).
  virtual void SleepUntil(int64_t ticks) = 0;

  /// The engine's pacing clock; a virtual one is added on first use when none is installed.
  static PacingClock& Of(Engine& engine);

  static constexpr int64_t kTicksPerSecond = 1'000'000'000;
};

/// The operating system's monotonic clock; SleepUntil really sleeps.
class SteadyPacingClock : public PacingClock {
 public:
  int64_t NowTicks() override;
  void SleepUntil(int64_t ticks) override;
};

/// Follows the engine's real time; a sleep only moves this clock ahead and is recorded.
class VirtualPacingClock : public PacingClock {
 public:
  explicit VirtualPacingClock(const Engine& engine) : engine_(engine) {}
  int64_t NowTicks() override;
  void SleepUntil(int64_t ticks) override;

  /// Sleeps asked for so far, and their total length.
  int sleeps() const { return sleeps_; }
  int64_t sleptTicks() const { return slept_; }

 private:
  const Engine& engine_;
  int64_t slept_ = 0;
  int sleeps_ = 0;
};

}  // namespace tw
