// The loading screen through the real window path with no display: opening the gameplay
// scene covers the view with the loading screen, whose bar grows from one moment to the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "platform/engine/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"
#include "progress/SavedProgress.h"
#include "support/OffscreenContext.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// Pixels of the bar's fill colour (a green) along the bar's middle row.
int FilledPixels(const Image& image) {
  int row = image.height - 1 - (image.height / 2 - 90 * image.height / 720);  // 90 units under the middle
  int n = 0;
  for (int x = 0; x < image.width; ++x) {
    const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
    n += p[1] > 150 && p[0] < 120 && p[2] < 130 ? 1 : 0;
  }
  return n;
}

/// The loading screen's dark blue (0.11, 0.16, 0.24) at a pixel.
bool IsCover(const Image& image, int x, int yFromBottom) {
  int row = image.height - 1 - yFromBottom;
  const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
  return std::abs(p[0] - 28) < 4 && std::abs(p[1] - 41) < 4 && std::abs(p[2] - 61) < 4;
}

TEST(LoadingScreen, CoversTheViewWithABarThatMoves) {
  auto context = test::OpenOffscreen(1280, 720);
  ASSERT_TRUE(context);
  fs::path dir = fs::temp_directory_path() / ("tw-loading-" + std::to_string(::getpid()));
  Engine engine;
  CommandLine cl;
  cl.headless = true;  // no sound device; the window and renderer are added below
  cl.dataDir = dir.string();
  InstallGame(engine, cl);
  engine.AddSystem<Window>(engine, context);
  RenderSystem::Options ro;
  ro.present = false;
  engine.AddSystem<RenderSystem>(engine, context, ro);

  SavedProgress::Of(engine).SetInt(LevelLoad::kTargetLevelIndex, 1);
  engine.scenes().LoadSceneImmediate("Scene_Gameplay");
  auto* loader = engine.world().FindObjectOfType<LevelLoad>();
  ASSERT_NE(loader, nullptr);
  engine.RunFrames(6, 0.1);  // 0.6 s (each frame is drawn in software: keep them few)
  ASSERT_TRUE(loader->isLoading());
  Image early = Capture::ReadScreen(engine);
  std::string earlyLabel = loader->progressText->text;
  engine.RunFrames(13, 0.1);  // 1.9 s
  Image later = Capture::ReadScreen(engine);
  std::string laterLabel = loader->progressText->text;
  std::string out = ::testing::TempDir();
  ASSERT_TRUE(Capture::WritePng(early, out + "loading-early.png"));
  ASSERT_TRUE(Capture::WritePng(later, out + "loading-later.png"));

  int a = FilledPixels(early), b = FilledPixels(later);
  EXPECT_GT(a, 15) << "some of the bar is filled at 0.6 s";
  EXPECT_GT(b, a + 300) << "and much more at 1.9 s";
  EXPECT_LT(b, 640) << "not yet full";
  // About (0.6 − 0.2 − a frame) and (1.9 − 0.2 − a frame) of the 2.5 s.
  EXPECT_EQ(earlyLabel, "8%");
  EXPECT_EQ(laterLabel, "60%");
  EXPECT_TRUE(IsCover(early, 20, 20) && IsCover(later, 20, 20));
  EXPECT_EQ(loader->MapLoad, "1B") << "the stage is placed under the cover";

  while (loader->isLoading()) engine.RunFrames(1, 0.1);
  EXPECT_FALSE(loader->loadingScreen->activeInHierarchy());
  engine.RunFrames(8, 0.1);  // the stage is drawn every few frames while nothing moves
  Image after = Capture::ReadScreen(engine);
  ASSERT_TRUE(Capture::WritePng(after, out + "loading-after.png"));
  EXPECT_FALSE(IsCover(after, 20, 20)) << "the cover is gone, the stage shows";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tw
