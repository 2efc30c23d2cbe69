#pragma once
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace tw {

/// The label of a button made by UiFactory::CreateButton (its child 0), or null.
inline UiText* ButtonLabel(UiButton* button) {
  Transform* child = button ? button->transform().GetChild(0) : nullptr;
  return child ? child->gameObject()->GetComponent<UiText>() : nullptr;
}

}  // namespace tw
