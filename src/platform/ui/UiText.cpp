/*
 * Keeps two caches on the label, filled from const calls through mutable members: the translated
 * string, and the pixel width of each line of the shown text.
 */
#include "platform/ui/UiText.h"

#include "platform/ui/TextMeasure.h"

namespace tw {

const std::string& UiText::ShownText(const std::function<std::string(const std::string&)>& translate, int revision) const {
  if (!translate) return text;
  if (shownRevision_ != revision || translatedFrom_ != text) {
    translatedFrom_ = text;
    shown_ = translate(text);
    shownRevision_ = revision;
  }
  return shown_;
}

float UiText::LineWidth(size_t index, std::string_view line, float pixelSize, const std::string& whole) const {
  if (measuredSize_ != pixelSize || measuredText_ != whole) {
    measuredText_ = whole;
    measuredSize_ = pixelSize;
    lineWidths_.clear();
  }
  if (index < lineWidths_.size() && lineWidths_[index] >= 0) return lineWidths_[index];
  // A width of -1 marks a line not measured yet, so lines may be asked for in any order.
  if (lineWidths_.size() <= index) lineWidths_.resize(index + 1, -1);
  return lineWidths_[index] = MeasureText(line, pixelSize).x;
}

}  // namespace tw
