/*
 * Switches the stage's delete mode and keeps the button's look in step with it. OnDelete and
 * OffDelete tell the stage first, then set `on` and redraw through ShowLabel. OnDelete also
 * remembers the stage, so that Update can notice when another has taken its place.
 */
#include "editing/DeleteBeamButton.h"

#include "construction/BridgeSetup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace tw {

void DeleteBeamButton::VisitRefs(RefVisitor& v) {
  v(ButtonDelete2);
  v(label);
  v(face);
  v(stage);
}

const MethodTable* DeleteBeamButton::Methods() const {
  static const MethodTable table = MakeMethods<DeleteBeamButton>({{"OnDelete", &DeleteBeamButton::OnDelete},
                                                                  {"OffDelete", &DeleteBeamButton::OffDelete},
                                                                  {"Toggle", &DeleteBeamButton::Toggle},
                                                                  {"OpenButtonDelete2", &DeleteBeamButton::OpenButtonDelete2}});
  return &table;
}

void DeleteBeamButton::OnDelete() {
  // During a test run the press is ignored and the button keeps its look.
  if (!BridgeSetup::Instance || BridgeSetup::Instance->OnOff2) return;
  BridgeSetup::Instance->DeleteBeamON();
  stage.Reset(BridgeSetup::Instance);
  on = true;
  ShowLabel();
}

// Also works without a stage: the button itself still returns to its off state.
void DeleteBeamButton::OffDelete() {
  if (BridgeSetup::Instance) BridgeSetup::Instance->DeleteBeamOFF();
  on = false;
  ShowLabel();
}

void DeleteBeamButton::Toggle() { on ? OffDelete() : OnDelete(); }

void DeleteBeamButton::OpenButtonDelete2() { StartCoroutine(ShowDelete2(1.2f)); }

// Each call runs its own wait. The reference is tested after the wait, since the object may be
// gone by then.
Routine DeleteBeamButton::ShowDelete2(float delay) {
  co_await WaitForSeconds{delay};
  if (ButtonDelete2) ButtonDelete2->SetActive(true);
}

void DeleteBeamButton::Update() {
  if (!on) return;
  if (stage.get() != BridgeSetup::Instance) {
    on = false;  // the stage it was on for is gone; the new one starts in building mode
    ShowLabel();
  } else if (BridgeSetup::Instance->OnOff2) {
    // The stage is still the same one, so it has to be told to leave delete mode too.
    OffDelete();
  }
}

void DeleteBeamButton::ShowLabel() {
  if (label) {
    label->set_text(on ? "Done deleting" : "Delete");
    label->color = on ? Color{1, 1, 1, 1} : Color{0.1f, 0.1f, 0.1f, 1};
  }
  if (face) face->color = on ? Color{0.8f, 0.2f, 0.2f, 1} : Color{0.92f, 0.92f, 0.95f, 1};
}

}  // namespace tw
