/*
 * Answers from two maps keyed by stage code and asks the preview cache only on a miss.
 */
#include "progress/StagePictures.h"

#include "platform/render/Graphics.h"

namespace tw {

int StagePictures::TextureFor(const std::string& code) {
  if (auto it = textures_.find(code); it != textures_.end()) return it->second;
  int id = 0;
  if (auto picture = cache_.Get(code)) id = Graphics::Of(engine_).textures().Add(std::move(*picture));
  // Stores 0 too, so a missing picture is not looked up again.
  textures_[code] = id;
  return id;
}

bool StagePictures::Shipped(const std::string& code) {
  if (auto it = shipped_.find(code); it != shipped_.end()) return it->second;
  return shipped_[code] = cache_.Shipped(code);
}

}  // namespace tw
