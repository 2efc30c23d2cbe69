#include "platform/ui/TextMeasure.h"

#include "platform/render/Font.h"

namespace tw {

namespace {

/// Used only when the font file is missing: DejaVu Sans averages about 0.6 em per glyph.
Vec2 Estimate(std::string_view utf8, float pixelSize) {
  int glyphs = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++glyphs;  // continuation bytes do not start a code point
  return {0.6f * pixelSize * static_cast<float>(glyphs), pixelSize * 1.164f};
}

}  // namespace

Vec2 MeasureText(std::string_view utf8, float pixelSize) {
  const Font& f = Font::Default();
  if (!f.valid()) return Estimate(utf8, pixelSize);
  return {f.Measure(utf8, pixelSize).x, f.LineHeight(pixelSize)};
}

float TextAscent(float pixelSize) {
  const Font& f = Font::Default();
  return f.valid() ? f.Ascent(pixelSize) : 0.8f * pixelSize;
}

}  // namespace tw
