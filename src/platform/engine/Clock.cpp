#include "platform/engine/Clock.h"

#include <algorithm>

namespace tw {

void Clock::BeginFrame(double realSeconds) {
  inFrame_ = true;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  realTime_ += realSeconds;
  deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
  // Steps follow game time: with scale 0.25 a step comes every fourth 0.02 s of real time.
  // The small tolerance keeps float frame lengths that sum to a step from missing it.
  if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-9) return false;
  fixedTime_ += fixedDeltaTime_;
  return true;
}

}  // namespace tw
