/*
 * Picks a widget's tint: disabled first, then pressed, then hovered, then normal.
 */
#include "platform/ui/UiSelectable.h"

namespace tw {

Color UiSelectable::CurrentTint() const {
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

}  // namespace tw
