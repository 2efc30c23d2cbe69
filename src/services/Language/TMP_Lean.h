#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace tw {

class UiText;

/// A label that follows the current language: its text is `FallbackText` (the English
/// text) translated, with "{0}", "{1}" … replaced by `Arguments`. Refreshed whenever the
/// language or the arguments change.
class TMP_Lean : public Behaviour<TMP_Lean> {
 public:
  // ----- template -----
  std::string FallbackText;             ///< English; taken from the label when empty
  std::vector<std::string> Arguments;   ///< values for the placeholders

  /// Sets the label from the current translation.
  void UpdateTranslation();
  /// New placeholder values (a score, a stage code), shown at once.
  void SetArguments(std::vector<std::string> args);

  void Awake() override;
  void LateUpdate() override;

 private:
  int shownRevision_ = -1;
};

/// Gives `label` the English `english`, localized from now on; returns the label.
UiText* Localized(UiText* label, const std::string& english);

}  // namespace tw
