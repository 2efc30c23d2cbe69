#include "platform/ui/TextMeasure.h"

namespace tw {

int CountCodePoints(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;  // continuation bytes do not start a code point
  return n;
}

Vec2 MeasureText(std::string_view utf8, float pixelSize) {
  // Estimate until the renderer's font metrics are wired in: DejaVu Sans averages about
  // 0.6 em per glyph for mixed text; narrow glyphs (spaces, i, l, punctuation) about 0.32 em.
  float em = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;
    switch (c) {
      case ' ': case 'i': case 'l': case 'j': case '.': case ',': case ':': case ';': case '!': case '|': case '\'':
        em += 0.32f;
        break;
      default:
        em += c >= 'A' && c <= 'Z' ? 0.68f : 0.6f;
    }
  }
  return {em * pixelSize, pixelSize * 1.164f};
}

}  // namespace tw
