#pragma once
#include <string>

namespace tw {

class World;

/// Stops a test run that can no longer mean anything, so no stage file or bridge can hang
/// it: a body whose pose or speed is no longer a finite number or far beyond any vehicle's
/// (the solver has blown up), or a run whose wall time outgrows its simulated time.
class RunGuard {
 public:
  /// m/s: the fastest vehicle tops out near 30 m/s; a body past this has been flung by a
  /// solver that diverged, not driven.
  static constexpr float kRunawaySpeed = 300;
  /// A run may take this many wall seconds per simulated second, plus the allowance.
  static constexpr double kWallPerSimSecond = 10;
  static constexpr double kWallAllowanceSeconds = 20;

  explicit RunGuard(World& world) : world_(world) {}

  /// Why the run must stop now ("" while it may go on); one line for the player.
  std::string Check(double simSeconds, double wallSeconds) const;
  /// The first body that is not finite or runs away, or "".
  std::string RunawayBody() const;
  static double WallLimit(double simSeconds) { return kWallPerSimSecond * simSeconds + kWallAllowanceSeconds; }

 private:
  World& world_;
};

}  // namespace tw
