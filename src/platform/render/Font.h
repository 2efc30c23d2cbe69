#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"

struct stbtt_fontinfo;

namespace tw {

/// A TrueType font on the CPU: metrics, measuring and glyph layout. Works headless, so UI
/// layout is the same with and without a window. The renderer draws text from the glyph
/// atlas this class bakes on first use (one size, scaled; linear filtering keeps 10-60 px
/// labels readable).
///
/// Sizes are pixel sizes of the em (the usual "font size"); results are in pixels.
class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// Loads the file; valid() tells whether that worked (an invalid font measures zero).
  explicit Font(const std::string& path = kDefaultPath);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The game's font (DejaVu Sans), loaded once and then read-only: many labels share it.
  static const Font& Default();

  bool valid() const { return valid_; }

  /// Size of the text block: x = width of the widest line ('\n' breaks lines),
  /// y = number of lines × LineHeight.
  Vec2 Measure(std::string_view utf8, float pixelSize) const;
  /// Distance from the baseline up to the top of the tallest glyphs.
  float Ascent(float pixelSize) const { return ascent_ * Scale(pixelSize); }
  /// Distance from the baseline down to the lowest descender (positive).
  float Descent(float pixelSize) const { return -descent_ * Scale(pixelSize); }
  /// Baseline-to-baseline distance.
  float LineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * Scale(pixelSize); }
  /// Horizontal advance of one code point, without kerning.
  float Advance(char32_t codepoint, float pixelSize) const;

  /// One glyph placed on the screen: pixel rectangle (y up) and its atlas coordinates.
  struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;  ///< v = 0 at the top row of the atlas
  };
  /// Places the glyphs of `utf8` with the first baseline starting at `baselineStart`
  /// (pixels, y up; later lines go down by LineHeight). Appends to `out`.
  void Layout(std::string_view utf8, float pixelSize, Vec2 baselineStart, std::vector<GlyphQuad>& out) const;

  /// The glyph atlas: one byte of coverage per pixel, top row first. Baked on first call.
  struct Atlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    /// A fully covered texel: plain rectangles drawn through the atlas share the text's
    /// texture, so a panel of boxes and labels is a single draw.
    Vec2 solidUv{};
  };
  const Atlas& atlas() const;

 private:
  struct Baked {
    float x0, y0, x1, y1;      // glyph box relative to pen at the bake size, y down
    float u0, v0, u1, v1;
  };
  float Scale(float pixelSize) const { return pixelSize * emScale_; }
  int GlyphIndex(char32_t cp) const;
  float KernPx(int glyphA, int glyphB, float pixelSize) const;
  void Bake() const;

  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  bool valid_ = false;
  float emScale_ = 0;  // font units -> pixels at pixel size 1
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
  bool hasKerning_ = false;
  mutable std::once_flag bakeOnce_;
  mutable Atlas atlas_;
  mutable std::unordered_map<char32_t, Baked> baked_;
  static constexpr float kBakeSize = 48;
};

}  // namespace tw
