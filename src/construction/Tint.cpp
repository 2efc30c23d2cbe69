/*
 * Reads and writes the colour of an object's renderer: Get looks at the shared material, while Set
 * goes through material(). Without a renderer or material, Get returns a default Color.
 */
#include "construction/Tint.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

namespace tw {

Color Tint::Get(const GameObject* object) {
  auto* r = object->GetComponent<Renderer>();
  return r && r->sharedMaterial ? r->sharedMaterial->color : Color{};
}

void Tint::Set(GameObject* object, Color color) {
  if (auto* r = object->GetComponent<Renderer>()) r->material().color = color;
}

void Tint::SetRenderersEnabled(GameObject* object, bool enabled) {
  for (auto* r : object->GetComponentsInChildren<Renderer>(true)) r->set_enabled(enabled);
}

}  // namespace tw
