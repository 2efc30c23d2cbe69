#pragma once
#include <string_view>

#include "platform/math/Vec3.h"

namespace tw {

/// Size in pixels of one line of UTF-8 text at `pixelSize`: (advance width, line height),
/// from the game font's metrics (DejaVu Sans). All UI layout of text goes through here.
Vec2 MeasureText(std::string_view utf8, float pixelSize);
/// Height of the font's ascender above the baseline, in pixels.
float TextAscent(float pixelSize);

}  // namespace tw
