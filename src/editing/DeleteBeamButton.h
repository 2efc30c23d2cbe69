#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class UiImage;
class UiText;

/// The building screen's delete button: switches the stage's delete mode, in which a tap
/// on a beam removes it (undoably). While it is on, the button is red and says how to leave.
class DeleteBeamButton : public Behaviour<DeleteBeamButton> {
 public:
  // ----- template -----
  Ref<GameObject> ButtonDelete2;  ///< a second button shown 1.2 s after OpenButtonDelete2
  Ref<UiText> label;              ///< the button's text, when it has one
  Ref<UiImage> face;              ///< the button's face, red while deleting

  // ----- run-time state -----
  bool on = false;
  Ref<BridgeSetup> stage;  ///< the stage delete mode was switched on for

  void OnDelete();
  void OffDelete();
  /// One button for both: on when off, off when on.
  void Toggle();
  void OpenButtonDelete2();
  /// Delete mode ends when the test run starts (taps there drive, they do not delete) and
  /// when another stage opens.
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  Routine ShowDelete2(float delay);
  void ShowLabel();
};

}  // namespace tw
