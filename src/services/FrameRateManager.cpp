/*
 * Picks a target rate from the machine's memory and holds frames to it with a coroutine. Awake
 * reads the memory size before ChangeFrame_OfftCar classifies it and starts Pace, which moves the
 * deadline on after each frame and sleeps until it.
 */
#include "services/FrameRateManager.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/PacingClock.h"
#include "platform/engine/SystemMemory.h"

namespace tw {

const MethodTable* FrameRateManager::Methods() const {
  static const MethodTable table = MakeMethods<FrameRateManager>({{"ChangeFrame_OfftCar", &FrameRateManager::ChangeFrame_OfftCar}});
  return &table;
}

// The 5000 test must come before the 3000 one, or large machines would stop at the middle class:
// 4096 gives 35 and class 2, 8192 gives 50 and class 3.
void FrameRateManager::Classify(int memoryMb, float& targetFrameRate, int& quality) {
  if (memoryMb < 3000) {
    targetFrameRate = 29;
    quality = 1;
  } else if (memoryMb > 5000) {
    targetFrameRate = 50;
    quality = 3;
  } else if (memoryMb > 3000) {
    targetFrameRate = 35;
    quality = 2;
  }
}

void FrameRateManager::Awake() {
  systemMemorySize = SystemMemoryMegabytes();
  ChangeFrame_OfftCar();
}

void FrameRateManager::ChangeFrame_OfftCar() {
  // A second routine would advance the shared deadline twice per frame and halve the rate.
  if (routine_) StopCoroutine(routine_);
  Clock& clock = engine().clock();
  clock.set_vSyncCount(0);
  clock.set_targetFrameRate(MaxRate);
  currentFrameTime = PacingClock::Of(engine()).NowTicks();
  Classify(systemMemorySize, TargetFrameRate, Quality);
  routine_ = StartCoroutine(Pace());
}

Routine FrameRateManager::Pace() {
  PacingClock& clock = PacingClock::Of(engine());
  for (;;) {
    co_await WaitForEndOfFrame{};
    // Read anew each frame, so a changed rate applies at once; the floor of 1 rules out division
    // by zero.
    float rate = TargetFrameRate > 1 ? TargetFrameRate : 1;
    currentFrameTime += std::llround(PacingClock::kTicksPerSecond / static_cast<double>(rate));
    // A deadline already behind us means no wait: the next frames catch up.
    if (currentFrameTime > clock.NowTicks()) clock.SleepUntil(currentFrameTime);
  }
}

}  // namespace tw
