/*
 * Looks for a reason to stop a run: first a body gone non-finite or too fast, then too much wall
 * time for the game time simulated. Nothing is stored between calls, so the caller keeps both
 * clocks and acts on the text returned.
 */
#include "testrun/RunGuard.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "testrun/PlaceReader.h"

namespace tw {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::string RunGuard::RunawayBody() const {
  std::string found;
  // Bodies are listed in creation order, so siblings (a bridge's beams, a vehicle's parts)
  // come in runs, which the reader composes each parent once for.
  PlaceReader places;
  world_.ForEachObjectOfType<Rigidbody>([&](Rigidbody* body) {
    Vec3 p = places.PositionOf(body->transform());
    Vec3 v = body->velocity();
    const std::string& name = body->gameObject()->name();
    // Finiteness is tested first because a NaN speed compares false with the limit and would pass
    // as normal.
    if (!Finite(p) || !Finite(v)) {
      found = "the body '" + name + "' is no longer at a finite place or speed";
    } else if (float speed = v.Length(); speed > kRunawaySpeed) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.0f m/s", speed);
      found = "the body '" + name + "' moves at " + buf + ", far beyond any vehicle";
    }
    // True keeps the walk going; the first bad body ends it, so its message is not overwritten.
    return found.empty();
  });
  return found;
}

std::string RunGuard::Check(double simSeconds, double wallSeconds) const {
  if (std::string body = RunawayBody(); !body.empty()) return "the simulation blew up: " + body;
  // For 30 s of game time the limit is 10 × 30 + 20 = 320 s.
  if (wallSeconds > WallLimit(simSeconds)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "it took %.1f s of wall time for %.1f s of game time (the limit is %g × game time + %g s)",
                  wallSeconds, simSeconds, kWallPerSimSecond, kWallAllowanceSeconds);
    return buf;
  }
  return {};
}

}  // namespace tw
