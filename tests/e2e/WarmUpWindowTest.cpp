// The first start in the real window (offscreen GL): the warm-up's cover shows over the menu
// with a bar that fills while the gameplay scene warms behind it, then the menu opens; a
// second start never shows the cover. The pictures are written next to the test's temp files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/WindowRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Capture.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "progress/WarmUp_InStage.h"
#include "services/FrameRateManager.h"
#include "services/LocalRemoteConfig.h"
#include "support/GameWindow.h"
#include "support/OffscreenContext.h"
#include "support/TempDir.h"

namespace tw {
namespace {

/// Pixels of the bar's fill colour (a green) along the cover bar's middle row, 215 units
/// under the middle of the screen.
int FilledPixels(const Image& image) {
  int row = image.height - 1 - (image.height / 2 - 215 * image.height / 720);
  int n = 0;
  for (int x = 0; x < image.width; ++x) {
    const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
    n += p[1] > 150 && p[0] < 120 && p[2] < 130 ? 1 : 0;
  }
  return n;
}

class WarmUpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    setenv("XDG_CACHE_HOME", (dir_.path() / "cache").c_str(), 1);
  }
  /// A start of the game in the window with the test's store, at the menu.
  void Start(Engine& engine) {
    test::InstallGameInWindow(engine, context_, (dir_.path() / "store").string());
    SavedProgress::Of(engine).SetInt(SaveKeys::kLanguage, 1);  // the first-run prompt answered
    engine.scenes().LoadSceneImmediate("Menu");
  }
  Image Shot(Engine& engine, const std::string& name) {
    Image shot = Capture::ReadScreen(engine);
    Capture::WritePng(shot, ::testing::TempDir() + "tw-" + std::to_string(::getpid()) + "-" + name);
    return shot;
  }

  test::TempDir dir_{"tw-warmup-window"};
  std::shared_ptr<GlContext> context_;
};

TEST_F(WarmUpWindow, TheFirstStartShowsTheCoverWithAFillingBarAndALaterStartNever) {
  {
    Engine engine;
    Start(engine);
    engine.RunFrames(15, 0.1);  // 1.5 s (each frame is drawn in software: keep them few)
    ASSERT_NE(engine.world().Find("Cover"), nullptr) << "the cover shows on the first start";
    Image early = Shot(engine, "warmup-early.png");
    engine.RunFrames(30, 0.1);  // 4.5 s
    Image later = Shot(engine, "warmup-later.png");
    EXPECT_EQ(engine.scenes().activeScene(), "Scene_Gameplay") << "warming behind the cover";
    int a = FilledPixels(early), b = FilledPixels(later);
    EXPECT_GT(a, 80) << "a quarter of the bar at 1.5 s";
    EXPECT_GT(b, a + 250) << "three quarters at 4.5 s";
    EXPECT_LT(b, 640) << "not yet full";

    for (int i = 0; i < 80 && engine.scenes().activeScene() != "Menu"; ++i) engine.RunFrames(1, 0.1);
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
    EXPECT_EQ(engine.world().Find("Cover"), nullptr);
    EXPECT_EQ(SavedProgress::Of(engine).GetInt(SaveKeys::kWarmUp), 1);
    EXPECT_LT(FilledPixels(Shot(engine, "warmup-menu.png")), 20) << "the menu, not the cover";
  }
  Engine again;
  Start(again);
  for (int i = 0; i < 30; ++i) {
    again.RunFrames(1, 0.1);
    ASSERT_EQ(again.world().Find("Cover"), nullptr) << "frame " << i;
  }
  EXPECT_EQ(again.scenes().activeScene(), "Menu");
}

/// The remote settings are read as the game starts in its window: a returning player's menu
/// asks for the remote values, and the store takes the apology, the share button and the
/// rating switch before the player can open a stage.
TEST_F(WarmUpWindow, AStartInTheWindowStoresTheRemoteSettings) {
  std::filesystem::create_directories(dir_.path() / "store");
  std::ofstream(dir_.path() / "store" / LocalRemoteConfig::kFileName)
      << R"({"NewSorryInt": 1, "Share_OnOff": true, "InAppRate": true})";
  Engine engine;
  test::InstallGameInWindow(engine, context_, (dir_.path() / "store").string());
  SavedProgress progress = SavedProgress::Of(engine);
  progress.SetInt(SaveKeys::kLanguage, 1);
  progress.SetInt(SaveKeys::kWarmUp, 1);  // a returning player: no cover
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 0);
  engine.scenes().LoadSceneImmediate("Menu");
  engine.RunFrames(3, 0.1);
  EXPECT_EQ(engine.scenes().activeScene(), "Menu");
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 1) << "\"NewSorryInt\" as \"sorry\"";
  EXPECT_EQ(progress.GetInt(SaveKeys::kShareButton), 1) << "\"Share_OnOff\" as \"share_Button\"";
  EXPECT_EQ(progress.GetInt(SaveKeys::kIapRate), 1) << "\"InAppRate\" as \"IAP_Rate\"";
}

/// A start straight into a stage (`--stage`) has no menu to ask: the start asks itself.
TEST_F(WarmUpWindow, AStartStraightIntoAStageStoresTheRemoteSettingsToo) {
  std::filesystem::create_directories(dir_.path() / "store");
  std::ofstream(dir_.path() / "store" / LocalRemoteConfig::kFileName) << R"({"NewSorryInt": 1, "Share_OnOff": true})";
  Engine engine;
  test::InstallGameInWindow(engine, context_, (dir_.path() / "store").string());
  SavedProgress progress = SavedProgress::Of(engine);
  progress.SetInt(SaveKeys::kLanguage, 1);
  CommandLine cl;
  cl.stage = "1B";
  LoadStartScene(engine, cl);
  engine.RunFrames(2, 0.1);
  EXPECT_EQ(engine.scenes().activeScene(), "Scene_Gameplay");
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 1);
  EXPECT_EQ(progress.GetInt(SaveKeys::kShareButton), 1);
  EXPECT_EQ(progress.GetInt(SaveKeys::kIapRate), 0);
}

/// Pixels of the reopen line's yellow (1, 0.92, 0.02) along the row 70 units under the middle.
int YellowPixels(const Image& image) {
  int row = image.height - 1 - (image.height / 2 - 70 * image.height / 720);
  int n = 0;
  for (int x = 0; x < image.width; ++x) {
    const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
    n += p[0] > 200 && p[1] > 180 && p[2] < 80 ? 1 : 0;
  }
  return n;
}

TEST_F(WarmUpWindow, ALowMemoryMachineSeesTheCountdownReadablyBeforeTheGameQuits) {
  Engine engine;
  Start(engine);
  for (int i = 0; i < 30 && engine.scenes().activeScene() != "Scene_Gameplay"; ++i) engine.RunFrames(1, 0.1);
  engine.RunFrames(1, 0.1);
  auto* frameRate = engine.world().FindObjectOfType<FrameRateManager>();
  auto* inStage = engine.world().FindObjectOfType<WarmUp_InStage>();
  ASSERT_TRUE(frameRate && inStage);
  frameRate->systemMemorySize = 2048;  // the low-memory class
  frameRate->ChangeFrame_OfftCar();
  inStage->StartWarming();
  engine.RunFrames(95, 0.1);  // 6 s to the blocker, then a line a second: "Loading Data Completed...", 5, 4, 3
  EXPECT_EQ(inStage->_obj3txt->text, "Automatically quit the app in 3 second...");
  Image shot = Shot(engine, "warmup-countdown.png");
  EXPECT_GT(YellowPixels(shot), 150) << "the reopen line is drawn in yellow across the middle";
  EXPECT_FALSE(inStage->quitRequested);
  engine.RunFrames(40, 0.1);
  EXPECT_TRUE(inStage->quitRequested);
}

}  // namespace
}  // namespace tw
