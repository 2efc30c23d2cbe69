/*
 * Decides whether a stage button can be pressed. Refresh weighs a forced lock first, then whether
 * the stage is shipped, then a forced opening or the stars, and Show puts the result on the
 * button, its label and the lock mark.
 */
#include "progress/InteractableButton.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/ButtonColor.h"
#include "progress/StagePictures.h"
#include "progress/StoredStars.h"
#include "services/Language/TMP_Lean.h"

namespace tw {

void InteractableButton::VisitRefs(RefVisitor& v) {
  v(BaseButton);
  v(LockedMark);
  v(LockedText);
}

void InteractableButton::Refresh() {
  if (!forcedWhy_.empty()) return Show(false, forcedWhy_);
  if (!BaseButton) return;
  // Button C consults the code for B; button A has no letter before it and takes KodeOnlyA.
  KodeMap = Kode == 'A' ? KodeOnlyA : BaseButton->KodeFor(static_cast<char>(Kode - 1));
  // Only the previous stage's stars open a button: no other stage's stars open them all.
  bool earned = forcedOpen_ || (Kode == 'A' && KodeOnlyA.empty()) || StoredStars(engine(), KodeMap) > 0;
  auto* pictures = engine().GetSystem<StagePictures>();
  // Without a StagePictures system every stage counts as shipped.
  bool shipped = !pictures || pictures->Shipped(BaseButton->KodeFor(Kode));
  if (!shipped)
    Show(false, "Coming soon");
  else
    Show(earned, "Locked");
}

void InteractableButton::ForceLocked(const std::string& why) {
  // Kept so that a later Refresh, such as the one in Start, repeats the lock instead of asking the
  // stars.
  forcedWhy_ = why;
  Show(false, why);
}

void InteractableButton::ForceOpen() {
  forcedWhy_.clear();
  forcedOpen_ = true;
  Refresh();
}

void InteractableButton::Show(bool isOpen, const std::string& why) {
  open = isOpen;
  if (auto* button = gameObject()->GetComponent<UiButton>()) button->interactable = isOpen;
  if (Transform* child = transform().GetChild(0))
    if (auto* text = child->gameObject()->GetComponent<UiText>()) text->color.a = isOpen ? 1.0f : 0.5f;
  if (LockedMark) LockedMark->SetActive(!isOpen);
  if (!LockedText) return;
  // A localized label keeps following the language with the new reason.
  if (auto* lean = LockedText->gameObject()->GetComponent<TMP_Lean>()) {
    lean->FallbackText = why;
    lean->UpdateTranslation();
  } else {
    LockedText->set_text(why);
  }
}

}  // namespace tw
