#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace tw {

/// Where text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A label: UTF-8 text drawn inside the object's UiRect. Lines break at '\n' only; a line wider
/// than the rectangle shrinks the whole label to fit.
/// Text is not a pointer target unless `raycastTarget` is set, so labels on buttons and
/// score read-outs over the stage never swallow presses.
class UiText : public Behaviour<UiText> {
 public:
  // ----- template -----
  std::string text;
  float fontSize = 24;  ///< canvas units (em height)
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.15f;  ///< line advance in em
  bool raycastTarget = false;

  void set_text(std::string t) { text = std::move(t); }

  /// What the label shows: `text` as `translate` gives it (kept until the text or
  /// `revision` changes); `text` itself without a translator.
  const std::string& ShownText(const std::function<std::string(const std::string&)>& translate, int revision) const;

  /// Width in pixels of line `index` (= `line`) of `whole` (the shown text) at `pixelSize`,
  /// measured once per text and size.
  float LineWidth(size_t index, std::string_view line, float pixelSize, const std::string& whole) const;

 private:
  mutable std::string translatedFrom_, shown_;
  mutable int shownRevision_ = -1;
  // Measuring glyphs is the costly part of drawing text: keep the widths until text or size change.
  mutable std::string measuredText_;
  mutable float measuredSize_ = -1;
  mutable std::vector<float> lineWidths_;
};

}  // namespace tw
