#pragma once
#include "platform/engine/Component.h"
#include "progress/SaveKeys.h"

namespace tw {

/// The visual style setting "Style" in the store: below 2 the modern look, 2 and above the
/// classic one. A change takes effect when the next stage starts.
class StyleManager : public Behaviour<StyleManager> {
 public:
  static constexpr const char* kKey = SaveKeys::kStyle;
  static constexpr int kModern = 0;
  static constexpr int kClassic = 2;

  // ----- run-time state -----
  int Cek = 0;  ///< "Style" as read at creation

  /// Stores the chosen style (the style switch's action).
  void SetIntStyle(int value);
  void Start() override;
};

}  // namespace tw
