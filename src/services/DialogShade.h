#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A dialog's dim backdrop: a full-screen shade drawn just under the dialog and shown while
/// it is, so a click beside the box goes to nothing behind it (the dialog is modal).
class DialogShade : public Behaviour<DialogShade> {
 public:
  // ----- template -----
  Ref<GameObject> shade;  ///< the backdrop, the dialog's sibling just before it

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }
  void VisitRefs(RefVisitor& v) override { v(shade); }

  /// Puts a shade under `dialog` (on its parent, just before it) that follows its showing.
  static void Add(GameObject& dialog);

 private:
  void Show(bool on) {
    if (shade) shade->SetActive(on);
  }
};

}  // namespace tw
