/*
 * Supplies nanosecond time and sleeping for paced code, either from the system's steady clock or
 * from the engine's own time.
 */
#include "platform/engine/PacingClock.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/Engine.h"

namespace tw {

PacingClock& PacingClock::Of(Engine& engine) {
  if (auto* clock = engine.GetSystem<PacingClock>()) return *clock;
  // The engine owns the new clock, so the returned reference lasts until ClearSystems.
  return *engine.AddSystem<VirtualPacingClock>(engine);
}

int64_t SteadyPacingClock::NowTicks() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyPacingClock::SleepUntil(int64_t ticks) {
  using namespace std::chrono;
  std::this_thread::sleep_until(steady_clock::time_point(duration_cast<steady_clock::duration>(nanoseconds(ticks))));
}

int64_t VirtualPacingClock::NowTicks() {
  // At 2 s of engine time with 5,000,000 ticks slept, this gives 2,005,000,000.
  return std::llround(engine_.clock().realtimeSinceStartup() * kTicksPerSecond) + slept_;
}

void VirtualPacingClock::SleepUntil(int64_t ticks) {
  int64_t now = NowTicks();
  // A deadline already reached is not counted as a sleep.
  if (ticks <= now) return;
  slept_ += ticks - now;
  ++sleeps_;
}

}  // namespace tw
