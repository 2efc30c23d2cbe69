/*
 * Gives points along a line; a negative distance lies behind the origin.
 */
#pragma once
#include "platform/math/Vec3.h"

namespace tw {

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tw
