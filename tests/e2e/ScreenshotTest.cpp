#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "platform/render/Capture.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

/// The real program renders a stage with no display at all and writes a readable PNG.
TEST(Screenshot, StageRendersOffscreenToPng) {
  // 1B: a fresh player's 1A opens on the lesson's panels, which cover the banks.
  std::string file = std::string(::testing::TempDir()) + "tw-shot-1B.png";
  std::remove(file.c_str());
  auto r = test::RunTrusswork("--screenshot " + file + " --stage 1B", "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  auto pixel = [&](int x, int yFromTop) {
    const std::uint8_t* p = &image->pixels[static_cast<size_t>((yFromTop * image->width + x) * image->channels)];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The left bank (grass green) fills the lower left, right of the material panel; the gap
  // between the banks is open.
  auto bank = pixel(330, 500);
  EXPECT_GT(bank[1], bank[0] + 20) << "green at the bank";
  EXPECT_GT(bank[1], bank[2] + 20);
  auto gap = pixel(640, 560);
  EXPECT_GT(gap[2], gap[1] - 30) << "no grass in the gap";
}

}  // namespace
}  // namespace tw
