/*
 * Gives an object a box or sphere mesh, each with a new Material, so that recolouring one piece's
 * material leaves the others alone.
 */
#include "construction/Looks.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace tw {

void Looks::AddBox(GameObject* o, Color c, Vec3 size) {
  o->AddComponent<MeshRenderer>(MeshBuilder::Box(size), std::make_shared<Material>(c));
}

void Looks::AddSphere(GameObject* o, Color c, float radius) {
  o->AddComponent<MeshRenderer>(MeshBuilder::Sphere(radius, 12, 8), std::make_shared<Material>(c));
}

}  // namespace tw
