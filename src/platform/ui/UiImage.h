#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace tw {

/// A filled rectangle or sprite covering the object's UiRect. Disabling the component
/// hides it (and stops it taking presses). Filled bars show only `fillAmount` of the
/// rectangle, cut from the chosen origin.
class UiImage : public Behaviour<UiImage> {
 public:
  enum class FillMethod { None, Horizontal, Vertical };
  enum class FillOrigin { Start, End };  ///< Start = left / bottom

  // ----- template -----
  Color color{1, 1, 1, 1};
  int spriteTextureId = 0;  ///< renderer texture handle; 0 draws a plain rectangle
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1;  ///< 0..1, used by filled bars
  bool raycastTarget = true;

  // ----- run-time state -----
  /// Multiplier set by a selectable that uses this image as its target (hover, press, disabled).
  Color stateTint{1, 1, 1, 1};
};

}  // namespace tw
