/*
 * Loads a TrueType file with stb_truetype, measures and places text from its metrics, and
 * rasterises a fixed set of characters into one coverage atlas. Measure and Layout walk the text
 * with the same kerning and advances, so a change to one must be made in the other or text will no
 * longer fit its measured size. Measuring needs no atlas; the first call to Layout or atlas() on a
 * valid font bakes it.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/render/Utf8.h"

namespace tw {
namespace {
// What labels in the supported languages need: ASCII, Latin-1 and Latin Extended-A,
// typographic punctuation, the euro sign, arrows, stars and a check mark.
struct Range {
  char32_t first, last;
};
// Both ends are inclusive: {32, 126} holds 95 characters.
constexpr Range kRanges[] = {{32, 126},       {160, 383},       {0x2010, 0x2027}, {0x20AC, 0x20AC},
                             {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2713}, {0xFFFD, 0xFFFD}};
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 3;  // keeps mip levels of neighbouring glyphs apart
}  // namespace

Font::Font(const std::string& path) : info_(std::make_unique<stbtt_fontinfo>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  // stbtt_InitFont keeps a pointer to these bytes instead of copying them, so data_ must stay
  // unchanged for as long as info_ is used.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (data_.empty() || !stbtt_InitFont(info_.get(), data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    return;
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(info_.get(), &a, &d, &g);
  ascent_ = static_cast<float>(a);
  descent_ = static_cast<float>(d);
  lineGap_ = static_cast<float>(g);
  emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
  hasKerning_ = info_->kern != 0 || info_->gpos != 0;
  valid_ = true;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
Font::~Font() = default;

const Font& Font::Default() {
  static const Font font;  // immutable after construction; shared by every label
  return font;
}

int Font::GlyphIndex(char32_t cp) const {
  int g = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
  // Index 0 means the font has no glyph for the character. The result can still be 0 when U+FFFD
  // is missing as well.
  return g != 0 ? g : stbtt_FindGlyphIndex(info_.get(), 0xFFFD);
}

float Font::KernPx(int glyphA, int glyphB, float pixelSize) const {
  if (!hasKerning_) return 0;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), glyphA, glyphB)) * Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
  if (!valid_) return 0;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(codepoint), &adv, &lsb);
  return static_cast<float>(adv) * Scale(pixelSize);
}

Vec2 Font::Measure(std::string_view utf8, float pixelSize) const {
  if (!valid_ || utf8.empty()) return {0, 0};
  float widest = 0, line = 0;
  // A trailing newline counts as a further line: "a\n" measures two line heights.
  int lines = 1;
  // -1 marks the start of a line, where there is no left neighbour to kern against.
  int prev = -1;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      prev = -1;
      ++lines;
      continue;
    }
    int g = GlyphIndex(cp);
    if (prev >= 0) line += KernPx(prev, g, pixelSize);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), g, &adv, &lsb);
    line += static_cast<float>(adv) * Scale(pixelSize);
    prev = g;
  }
  widest = std::max(widest, line);
  return {widest, static_cast<float>(lines) * LineHeight(pixelSize)};
}

void Font::Layout(std::string_view utf8, float pixelSize, Vec2 baselineStart, std::vector<GlyphQuad>& out) const {
  if (!valid_) return;
  atlas();  // make sure the glyphs are baked
  const float k = pixelSize / kBakeSize;
  Vec2 pen = baselineStart;
  int prev = -1;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      pen = {baselineStart.x, pen.y - LineHeight(pixelSize)};
      prev = -1;
      continue;
    }
    int g = GlyphIndex(cp);
    if (prev >= 0) pen.x += KernPx(prev, g, pixelSize);
    auto it = baked_.find(cp);
    // A character outside kRanges keeps its own advance if the font has it, but shows the picture
    // of U+FFFD.
    if (it == baked_.end()) it = baked_.find(0xFFFD);
    if (it != baked_.end() && cp != ' ') {
      const Baked& b = it->second;
      // Baked boxes have y pointing down, so y1, the lower edge, gives the quad's min.y. At 24 px
      // k is 0.5, and a box from -36 to 0 reaches 18 px above the baseline.
      out.push_back({{pen.x + b.x0 * k, pen.y - b.y1 * k}, {pen.x + b.x1 * k, pen.y - b.y0 * k}, {b.u0, b.v0}, {b.u1, b.v1}});
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), g, &adv, &lsb);
    pen.x += static_cast<float>(adv) * Scale(pixelSize);
    prev = g;
  }
}

const Font::Atlas& Font::atlas() const {
  // Threads sharing a font may get here together: one bakes while the others wait, and afterwards
  // atlas_ and baked_ are only read.
  std::call_once(bakeOnce_, [this] { Bake(); });
  return atlas_;
}

void Font::Bake() const {
  if (!valid_) return;
  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<stbtt_packedchar>> chars;
  // The arrays get their final size before the next loop stores pointers into them; resizing one
  // later would leave its pointer dangling.
  for (const Range& r : kRanges) chars.emplace_back(r.last - r.first + 1);
  for (size_t i = 0; i < std::size(kRanges); ++i) {
    stbtt_pack_range pr{};
    pr.font_size = kBakeSize;
    pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
    pr.num_chars = static_cast<int>(chars[i].size());
    pr.chardata_for_range = chars[i].data();
    ranges.push_back(pr);
  }
  // Grow the atlas height until everything fits.
  for (int h = 256; h <= 4096; h *= 2) {
    atlas_.width = kAtlasWidth;
    atlas_.height = h;
    atlas_.coverage.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(h), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas_.coverage.data(), kAtlasWidth, h, 0, kPadding, nullptr)) return;
    int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  // Eight solid rows at the bottom for the solid texel.
  constexpr int kSolidRows = 8;
  const int glyphRows = atlas_.height;
  atlas_.height += kSolidRows;
  atlas_.coverage.resize(static_cast<size_t>(atlas_.width) * static_cast<size_t>(atlas_.height), 0);
  for (int y = glyphRows + 1; y < atlas_.height - 1; ++y)
    for (int x = 1; x < kSolidRows - 1; ++x) atlas_.coverage[static_cast<size_t>(y * atlas_.width + x)] = 255;
  // Computed after the height grew, so glyph and solid coordinates both refer to the final atlas
  // size.
  const float iw = 1.0f / static_cast<float>(atlas_.width), ih = 1.0f / static_cast<float>(atlas_.height);
  // The point lies 4 texels in and 4 rows below the glyphs, the middle of the 6 × 6 block filled
  // above, so linear filtering at full size reads only covered texels.
  atlas_.solidUv = {kSolidRows * 0.5f * iw, (static_cast<float>(glyphRows) + kSolidRows * 0.5f) * ih};
  for (size_t i = 0; i < std::size(kRanges); ++i)
    for (size_t c = 0; c < chars[i].size(); ++c) {
      const stbtt_packedchar& p = chars[i][c];
      baked_[kRanges[i].first + static_cast<char32_t>(c)] = {p.xoff, p.yoff, p.xoff2, p.yoff2,
                                                              p.x0 * iw, p.y0 * ih, p.x1 * iw, p.y1 * ih};
    }
}

}  // namespace tw
