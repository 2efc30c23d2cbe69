/*
 * Stores a toggle's state and shows or hides its graphic to match before listeners hear of a
 * change.
 */
#include "platform/ui/UiToggle.h"

namespace tw {

void UiToggle::SetIsOn(bool on, bool notify) {
  bool changed = on != isOn;
  isOn = on;
  ShowGraphic();
  if (changed && notify) onValueChanged.Invoke(isOn);
}

void UiToggle::ShowGraphic() {
  if (UiImage* g = graphic.get()) g->set_enabled(isOn);
}

}  // namespace tw
