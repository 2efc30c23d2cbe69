#pragma once
#include <string_view>

#include "platform/math/Vec3.h"

namespace tw {

/// Size in pixels of one line of UTF-8 text at `pixelSize`: (advance width, line height).
/// All UI layout of text goes through this one function, so swapping the estimate for the
/// renderer's font metrics changes nothing else.
Vec2 MeasureText(std::string_view utf8, float pixelSize);

/// Number of code points in a UTF-8 string (invalid bytes count as one each).
int CountCodePoints(std::string_view utf8);

}  // namespace tw
