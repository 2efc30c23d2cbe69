// One stage of every map, drawn by the real program in the offscreen window: each picture
// shows the banks, the water and the building grid (maps 9-16 from the shipped pack).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/Capture.h"
#include "progress/ContentPack.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

struct Census {
  int grass = 0, water = 0, gridDots = 0;
};

/// Counts the pixels of the stage's picture (right of the material panel, above the buttons)
/// that read as grass, as water and as the grid's dark dots.
Census Count(const Image& image) {
  Census c;
  for (int y = 150; y < 620; ++y)
    for (int x = 220; x < 1100; ++x) {
      const std::uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * image.channels)];
      int r = p[0], g = p[1], b = p[2];
      if (g > r + 20 && g > b + 20) ++c.grass;
      if (b > r + 80 && b > g + 30 && g < 150) ++c.water;
      if (r < 70 && g < 80 && b > r + 20 && b < 140) ++c.gridDots;
    }
  return c;
}

TEST(StagePictures, EveryMapShowsItsBanksWaterAndGrid) {
  fs::path store = fs::temp_directory_path() / ("tw-pictures-" + std::to_string(::getpid()));
  fs::create_directories(store / "packs");
  std::string error;
  auto entries = ContentPack::Read(TRUSSWORK_TEST_DIR "/../data/packs/maps-9-16.twpack", error);
  ASSERT_TRUE(entries) << error;
  ASSERT_TRUE(ContentPack::Install(*entries, (store / "packs/maps-9-16").string(), error)) << error;
  const char* stages[] = {"1E", "2D", "3F", "4A", "5D", "6B", "7E", "8A",
                          "9A", "10C", "11D", "12E", "13F", "14G", "15H", "16B"};
  for (const char* code : stages) {
    std::string file = (store / (std::string(code) + ".png")).string();
    auto r = test::RunTrusswork("--screenshot " + file + " --stage " + code + " --data-dir " + store.string(),
                                "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(r.exitCode, 0) << code << ": " << r.err;
    auto image = Capture::LoadImage(file);
    ASSERT_TRUE(image) << code;
    Census c = Count(*image);
    EXPECT_GT(c.grass, 20000) << code << ": the banks";
    EXPECT_GT(c.water, 5000) << code << ": the water";
    EXPECT_GT(c.gridDots, 300) << code << ": the grid";
  }
  fs::remove_all(store);
}

}  // namespace
}  // namespace tw
