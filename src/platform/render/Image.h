#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace tw {

/// An 8-bit image in memory: 3 (RGB) or 4 (RGBA) channels, rows stored top row first
/// (the order PNG files use). Pixel access takes screen coordinates, origin bottom left,
/// so a point from Input or Camera::WorldToScreenPoint reads the pixel under it.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int ch, Color32 fill = {0, 0, 0, 255}) : width(w), height(h), channels(ch) {
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(ch));
    for (size_t i = 0; i < pixels.size(); i += static_cast<size_t>(ch)) {
      const std::uint8_t v[4] = {fill.r, fill.g, fill.b, fill.a};
      for (int c = 0; c < ch; ++c) pixels[i + static_cast<size_t>(c)] = v[c];
    }
  }
  bool empty() const { return width <= 0 || height <= 0; }

  /// Pixel at (x, y) with y counted from the bottom row; alpha 255 for RGB images.
  Color32 GetPixel(int x, int yFromBottom) const {
    const std::uint8_t* p = Row(height - 1 - yFromBottom) + static_cast<size_t>(x) * static_cast<size_t>(channels);
    return {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}};
  }
  void SetPixel(int x, int yFromBottom, Color32 c) {
    std::uint8_t* p = Row(height - 1 - yFromBottom) + static_cast<size_t>(x) * static_cast<size_t>(channels);
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
    if (channels == 4) p[3] = c.a;
  }
  /// Row `yFromTop` (0 = top).
  const std::uint8_t* Row(int yFromTop) const {
    return pixels.data() + static_cast<size_t>(yFromTop) * static_cast<size_t>(width) * static_cast<size_t>(channels);
  }
  std::uint8_t* Row(int yFromTop) {
    return pixels.data() + static_cast<size_t>(yFromTop) * static_cast<size_t>(width) * static_cast<size_t>(channels);
  }
};

}  // namespace tw
