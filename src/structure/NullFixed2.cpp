#include "structure/NullFixed2.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "structure/NullFixed.h"

namespace tw {

void NullFixed2::Awake() { Null.Reset(NullObjl ? NullObjl->GetComponent<NullFixed>() : nullptr); }

void NullFixed2::OnPointerDown() {
  float now = static_cast<float>(engine().clock().realtimeSinceStartup());
  if (click && now <= clickTime + clickDelta && Null && Null->mark) {
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
    // Only the mark's hold goes: the marker keeps its look and the weld is not made again.
    Null->mark = false;
    click = false;
    return;
  }
  click = true;
  clickTime = now;
}

}  // namespace tw
