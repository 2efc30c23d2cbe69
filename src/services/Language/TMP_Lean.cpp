/*
 * Keeps a label's text in step with the language: each LateUpdate compares the revision last shown
 * with the current one and translates again only when they differ.
 */
#include "services/Language/TMP_Lean.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "services/Language/Localization.h"

namespace tw {

void TMP_Lean::Awake() {
  if (FallbackText.empty())
    if (auto* label = gameObject()->GetComponent<UiText>()) FallbackText = label->text;
  UpdateTranslation();
}

void TMP_Lean::LateUpdate() {
  if (Localization::Of(engine()).revision() != shownRevision_) UpdateTranslation();
}

void TMP_Lean::SetArguments(std::vector<std::string> args) {
  Arguments = std::move(args);
  UpdateTranslation();
}

void TMP_Lean::UpdateTranslation() {
  auto* label = gameObject()->GetComponent<UiText>();
  Localization& l = Localization::Of(engine());
  // Recorded before the label check, so an object without a UiText does not run this again every
  // frame.
  shownRevision_ = l.revision();
  if (!label) return;
  label->set_text(FillPlaceholders(l.Translate(FallbackText), Arguments));
}

UiText* Localized(UiText* label, const std::string& english) {
  if (!label) return label;
  label->set_text(english);
  auto* lean = label->gameObject()->AddComponent<TMP_Lean>();
  lean->FallbackText = english;
  lean->UpdateTranslation();
  return label;
}

}  // namespace tw
