/*
 * Fetches the drawn frame from the renderer and moves images between memory and disk with the stb
 * libraries, whose implementations are compiled in here as static functions.
 */
#include "platform/render/Capture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace tw {

Image Capture::ReadScreen(Engine& engine) {
  if (auto* r = engine.GetSystem<RenderSystem>(); r && r->hasGL()) return r->ReadFrame();
  return Image(engine.screen().width, engine.screen().height, 3);
}

bool Capture::WritePng(const Image& image, const std::string& path) {
  if (image.empty() || (image.channels != 3 && image.channels != 4)) return false;
  // The last argument is the row stride in bytes. Rows are packed without padding, so 100 RGB
  // pixels take 300.
  return stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                        image.width * image.channels) != 0;
}

std::optional<Image> Capture::LoadImage(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb convert to RGBA, so the buffer holds w × h × 4 bytes whatever channel
  // count n reports.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Image img;
  img.width = w;
  img.height = h;
  img.channels = 4;
  img.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace tw
