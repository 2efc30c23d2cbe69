#pragma once
#include <string>
#include <unordered_map>

#include "platform/engine/EngineSystem.h"
#include "progress/PreviewCache.h"

namespace tw {

class Engine;

/// The stage-card pictures of this run as renderer textures, one per stage code, made from
/// the preview cache the first time a card asks. Installed with the game, so the menu and
/// the in-stage map page share the pictures.
class StagePictures : public EngineSystem {
 public:
  StagePictures(Engine& engine, PreviewCache cache) : engine_(engine), cache_(std::move(cache)) {}

  /// The texture id of the stage's picture; 0 for a stage not shipped yet.
  int TextureFor(const std::string& code);
  bool Shipped(const std::string& code);

 private:
  Engine& engine_;
  PreviewCache cache_;
  std::unordered_map<std::string, int> textures_;
  std::unordered_map<std::string, bool> shipped_;
};

}  // namespace tw
