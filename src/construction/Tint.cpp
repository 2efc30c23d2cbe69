#include "construction/Tint.h"

#include "platform/engine/GameObject.h"

namespace tw {
namespace {
/// Keeps the colour of an object until its renderer carries it.
class TintColor : public Behaviour<TintColor> {
 public:
  Color color{};
  bool renderersEnabled = true;
};
}  // namespace

Color Tint::Get(const GameObject* object) {
  if (auto* t = object->GetComponent<TintColor>()) return t->color;
  return {};
}

void Tint::Set(GameObject* object, Color color) {
  auto* t = object->GetComponent<TintColor>();
  if (!t) t = object->AddComponent<TintColor>();
  t->color = color;
}

void Tint::SetRenderersEnabled(GameObject* object, bool enabled) {
  for (auto* t : object->GetComponentsInChildren<TintColor>(true)) t->renderersEnabled = enabled;
}

}  // namespace tw
