#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/render/Capture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace tw {
namespace {

std::array<int, 3> PixelAt(const Image& image, int x, int yFromTop) {
  const std::uint8_t* p = &image.pixels[static_cast<size_t>((yFromTop * image.width + x) * image.channels)];
  return {p[0], p[1], p[2]};
}

bool Grass(std::array<int, 3> c) { return c[1] > c[0] + 20 && c[1] > c[2] + 20; }

/// The real program renders a stage with no display at all and writes a readable PNG.
TEST(Screenshot, StageRendersOffscreenToPng) {
  // 1B: a fresh player's 1A opens on the lesson's panels, which cover the banks.
  std::string file = std::string(::testing::TempDir()) + "tw-shot-1B-" + std::to_string(::getpid()) + ".png";
  std::remove(file.c_str());
  auto r = test::RunTrusswork("--screenshot " + file + " --stage 1B", "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  auto pixel = [&](int x, int yFromTop) { return PixelAt(*image, x, yFromTop); };
  // The left bank (grass green) fills the lower left, right of the material panel; the gap
  // between the banks is open.
  auto bank = pixel(330, 500);
  EXPECT_GT(bank[1], bank[0] + 20) << "green at the bank";
  EXPECT_GT(bank[1], bank[2] + 20);
  auto gap = pixel(640, 560);
  EXPECT_GT(gap[2], gap[1] - 30) << "no grass in the gap";
}

/// Banks that are not convex: the left one's lip overhangs the water, the right one steps up
/// to a plateau. Each is drawn as its outline, not as a fill under its top points: the air
/// under the lip and above the low step shows the backdrop.
TEST(Screenshot, ConcaveBanksDrawAsTheirOutlines) {
  test::TempDir data("tw-concave");
  std::filesystem::path stages = data.path() / "packs" / "a-concave" / "stages";
  std::filesystem::create_directories(stages);
  std::filesystem::copy_file(TRUSSWORK_TEST_DIR "/data/9A-concave-banks.json", stages / "9A.json");
  std::string file = data.str() + "/shot.png";
  auto r = test::RunTrusswork("--data-dir " + data.str() + " --screenshot " + file + " --stage 9A",
                              "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  struct Spot {
    int x, y;
    bool grass;
    const char* what;
  };
  for (const Spot& s : {Spot{300, 450, true, "left bank"}, Spot{540, 440, false, "under the left bank's lip"},
                        Spot{470, 380, true, "the left bank's top by the lip"}, Spot{820, 345, false, "above the right bank's low step"},
                        Spot{1000, 345, true, "the right bank's plateau"}, Spot{800, 450, true, "right bank"}}) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(Grass(PixelAt(*image, s.x, s.y)), s.grass);
  }
}

}  // namespace
}  // namespace tw
