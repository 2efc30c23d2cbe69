#pragma once
#include "platform/engine/GameObject.h"

namespace tw {

/// Child `index` of `parent` in sibling order; null when there is no parent or no such child,
/// so lookups like "child 0 of child 11 of child 0" chain without checks in between.
inline GameObject* ChildAt(GameObject* parent, int index) {
  if (!parent) return nullptr;
  Transform* t = parent->transform().GetChild(index);
  return t ? t->gameObject() : nullptr;
}

}  // namespace tw
