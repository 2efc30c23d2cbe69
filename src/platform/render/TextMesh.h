#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace tw {

/// Text in the scene, in the object's local x-y plane (readable from a camera looking
/// along +z): force labels, signs. Drawn with the game font.
class TextMesh : public Behaviour<TextMesh, Renderer> {
 public:
  enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

  // ----- settings -----
  std::string text;          ///< UTF-8; '\n' breaks lines
  float characterSize = 0.5f;  ///< em height in metres
  Color color{1, 1, 1, 1};
  Anchor anchor = Anchor::MiddleCenter;

  TextMesh() { castShadows = false; }
};

}  // namespace tw
