#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace tw {

class Engine;

/// Screen capture and image files for the game (screenshot sharing, previews, tests).
class Capture {
 public:
  /// The whole screen as last drawn (engine.screen() width × height, RGB). Call it from a
  /// routine waiting for the end of the frame to get the frame just drawn. Without a
  /// renderer (headless) the image has the screen's size and is black.
  static Image ReadScreen(Engine& engine);
  /// Writes RGB or RGBA as PNG, replacing the file. False when it cannot be written.
  static bool WritePng(const Image& image, const std::string& path);
  /// Reads a PNG (or any format stb_image knows) as RGBA, or nothing when it cannot.
  static std::optional<Image> LoadImage(const std::string& path);
};

}  // namespace tw
