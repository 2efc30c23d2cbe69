#pragma once
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace tw {

/// Draws a mesh at its object's transform with its material. Many renderers sharing one
/// mesh are drawn together in one instanced call.
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
 public:
  // ----- settings -----
  MeshPtr mesh;

  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, std::shared_ptr<Material> mat) : mesh(std::move(m)) { set_sharedMaterial(std::move(mat)); }
};

}  // namespace tw
