#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

/// How a surface is shaded. Renderers share a Material through a shared_ptr, so one
/// colour change reaches every renderer that uses it (Renderer::material() makes a
/// renderer its own copy first).
class Material {
 public:
  enum class Shader {
    Lit,    ///< directional light, ambient, shadows
    Unlit,  ///< flat colour (ropes, markers, effects)
    Grid,   ///< "_MainColor" ground with "_SecondaryColor" lines every metre (the build grid)
  };

  // ----- settings -----
  std::string name;
  Shader shader = Shader::Lit;
  Color color{1, 1, 1, 1};           ///< the "_Color" property
  int mainTexture = 0;               ///< TextureTable id; 0 = none (plain white)
  Vec2 mainTextureScale{1, 1};       ///< texture repeats per mesh UV unit
  Vec2 mainTextureOffset{0, 0};
  bool transparent = false;          ///< alpha-blended, drawn after the opaque scene

  Material() = default;
  explicit Material(Color c, Shader s = Shader::Lit) : shader(s), color(c) {}

  /// Named colour properties; "_Color" is `color`. Unknown names read as opaque black.
  void SetColor(std::string_view property, Color c) {
    if (property == "_Color") {
      color = c;
      return;
    }
    for (auto& [k, v] : colors_)
      if (k == property) {
        v = c;
        return;
      }
    colors_.emplace_back(std::string(property), c);
  }
  Color GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    for (auto& [k, v] : colors_)
      if (k == property) return v;
    return {0, 0, 0, 1};
  }
  bool HasColor(std::string_view property) const {
    if (property == "_Color") return true;
    for (auto& [k, v] : colors_)
      if (k == property) return true;
    return false;
  }

 private:
  std::vector<std::pair<std::string, Color>> colors_;  // few per material: a list beats a map
};

}  // namespace tw
