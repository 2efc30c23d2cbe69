#pragma once

namespace tw {

/// Size of the drawing surface in pixels. Headless runs keep a virtual viewport of this size,
/// so cameras still turn screen points into rays.
struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

}  // namespace tw
