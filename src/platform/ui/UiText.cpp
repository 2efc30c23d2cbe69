#include "platform/ui/UiText.h"

#include "platform/ui/TextMeasure.h"

namespace tw {

float UiText::LineWidth(size_t index, std::string_view line, float pixelSize) const {
  if (measuredSize_ != pixelSize || measuredText_ != text) {
    measuredText_ = text;
    measuredSize_ = pixelSize;
    lineWidths_.clear();
  }
  if (index < lineWidths_.size() && lineWidths_[index] >= 0) return lineWidths_[index];
  if (lineWidths_.size() <= index) lineWidths_.resize(index + 1, -1);
  return lineWidths_[index] = MeasureText(line, pixelSize).x;
}

}  // namespace tw
