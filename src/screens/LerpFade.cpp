/*
 * Moves a canvas group's alpha one frame further along a linear fade, with currentTime carrying
 * the progress between calls.
 */
#include "screens/LerpFade.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace tw {

bool LerpFade::Phase(float from, float to) {
  currentTime += engine().clock().deltaTime();
  // The floor keeps the division defined when timeToMove is 0.
  float k = std::clamp(currentTime / std::max(timeToMove, 0.0001f), 0.0f, 1.0f);
  SetAlpha(from + k * (to - from));
  if (currentTime < timeToMove) return false;
  currentTime = 0;
  return true;
}

}  // namespace tw
