#pragma once
#include <algorithm>

namespace tw {

/// Critically damped approach of `current` to `target` over about `smoothTime` seconds (a
/// spring that settles without swinging past): returns the new value and updates `velocity`
/// (units per second) for the next call. A step never carries the value past the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace tw
