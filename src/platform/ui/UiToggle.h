#pragma once
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace tw {

/// An on/off switch flipped by a click. `graphic` (the check mark) is shown while on.
class UiToggle : public Behaviour<UiToggle, UiSelectable> {
 public:
  // ----- template -----
  bool isOn = false;
  Ref<UiImage> graphic;
  UiEvent<bool> onValueChanged;

  /// Sets the state; fires `onValueChanged` only when it changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);

  void VisitRefs(RefVisitor& v) override {
    UiSelectable::VisitRefs(v);
    v(graphic);
    onValueChanged.VisitRefs(v);
  }
  void PointerClick() override { SetIsOn(!isOn); }
  void Awake() override { ShowGraphic(); }

 private:
  void ShowGraphic();
};

}  // namespace tw
