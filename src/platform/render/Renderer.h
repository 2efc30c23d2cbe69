#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace tw {

/// Base of everything that draws in the scene (meshes, lines, sprites). Switch drawing
/// on and off with set_enabled. The material is shared: several renderers may point at
/// one Material; material() gives this renderer its own copy first, so a per-renderer
/// colour change (a loaded beam turning red) touches no other renderer.
class Renderer : public Component {
 public:
  // ----- settings -----
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  int sortingOrder = 0;  ///< order among transparent and screen-facing items (higher on top)

  Renderer() = default;
  Renderer(const Renderer& o)
      : Component(o),
        sharedMaterial(o.ownsMaterial_ && o.sharedMaterial ? std::make_shared<Material>(*o.sharedMaterial)
                                                           : o.sharedMaterial),
        castShadows(o.castShadows),
        sortingOrder(o.sortingOrder),
        ownsMaterial_(o.ownsMaterial_) {}

  /// This renderer's own material (copied from the shared one on first call).
  Material& material() {
    if (!ownsMaterial_ || !sharedMaterial) {
      sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
      ownsMaterial_ = true;
    }
    return *sharedMaterial;
  }
  /// Replaces the shared material (drops any own copy).
  void set_sharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    ownsMaterial_ = false;
  }

 private:
  bool ownsMaterial_ = false;
};

}  // namespace tw
