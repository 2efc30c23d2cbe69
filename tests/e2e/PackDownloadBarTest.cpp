// The content-pack strip at the bottom of the menu, through the real window path with no
// display: hidden while nothing is fetched, a filling bar with its percentage while a pack
// arrives, one readable line when a pack cannot be used.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Graphics.h"
#include "platform/net/Sha256.h"
#include "platform/ui/UiText.h"
#include "progress/ContentPacks.h"
#include "progress/SavedProgress.h"
#include "progress/playGameScript.h"
#include "support/GameWindow.h"
#include "support/LocalHttpServer.h"
#include "support/OffscreenContext.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// The strip's dark blue (0.08, 0.1, 0.16) over the menu, at a pixel 20 units above the bottom.
bool StripAt(const Image& image, int x) {
  int row = image.height - 1 - 20 * image.height / 720;
  const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
  return p[0] < 60 && p[1] < 60 && p[2] < 80;
}

/// The menu in the window, on a copy of the game's data without its authored packs, so the
/// menu starts fetching nothing until the test asks.
class PackDownloadBar : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    fs::path data = dir_ / "data";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(TRUSSWORK_TEST_DIR "/../data"))
      if (entry.path().filename() != "pack-src" && entry.path().filename() != "packs")
        fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
    std::ofstream(data / "packs.json", std::ios::trunc) << R"({"packs": []})";
    ::setenv("TRUSSWORK_DATA", data.c_str(), 1);
    test::InstallGameInWindow(engine_, context_, dir_.string());
    SavedProgress::Of(engine_).SetInt(SaveKeys::kLanguage, 1);  // no first-run language prompt over the menu
    SavedProgress::Of(engine_).SetInt(SaveKeys::kWarmUp, 1);    // nor the first start's warm-up cover
    engine_.scenes().LoadSceneImmediate("Menu");
    engine_.RunFrames(3);
    script_ = engine_.world().FindObjectOfType<playGameScript>();
    ASSERT_NE(script_, nullptr);
  }
  void TearDown() override {
    ::unsetenv("TRUSSWORK_DATA");
    fs::remove_all(dir_);
  }
  Image Shot(const std::string& name) {
    Graphics::Of(engine_).RenderFrame(engine_.clock().frameCount());
    engine_.RunFrames(1);
    Image shot = Capture::ReadScreen(engine_);
    EXPECT_TRUE(Capture::WritePng(shot, ::testing::TempDir() + "tw-" + std::to_string(::getpid()) + "-" + name));
    return shot;
  }
  ContentPacks::State State() { return engine_.GetSystem<ContentPacks>()->StatusOf("maps-9-16").state; }

  fs::path dir_ = fs::temp_directory_path() / ("tw-packbar-" + std::to_string(::getpid()));
  std::shared_ptr<GlContext> context_;
  Engine engine_;
  playGameScript* script_ = nullptr;
};

TEST_F(PackDownloadBar, SaysOnceWhyAPackWasNotInstalled) {
  EXPECT_FALSE(StripAt(Shot("pack-strip-none.png"), 260)) << "nothing is fetched: no strip";

  script_->url = {"file://" + (dir_ / "no-such.twpack").string()};
  script_->sha256 = {std::string(64, 'a')};
  script_->sceneNames = {"maps-9-16"};
  script_->playGamePressed(0);
  for (int i = 0; i < 200 && State() == ContentPacks::State::Downloading; ++i) engine_.RunFrames(1);
  engine_.RunFrames(2);
  Image shot = Shot("pack-strip-failed.png");
  EXPECT_TRUE(StripAt(shot, 260));
  EXPECT_EQ(script_->percent->text, "Content pack 'maps-9-16' was not installed: the download failed.");
}

/// Pixels of the bar's green fill (0.3, 0.75, 0.35) along its row, 44 units above the bottom.
int FilledPixels(const Image& image) {
  int row = image.height - 1 - 44 * image.height / 720;
  int n = 0;
  for (int x = 0; x < image.width; ++x) {
    const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
    n += p[1] > 150 && p[0] < 120 && p[2] < 130 ? 1 : 0;
  }
  return n;
}

/// A pack served slowly: the strip shows its bar part filled and the percentage it reads,
/// then the pack is installed.
TEST_F(PackDownloadBar, ShowsTheBarFillingWhileAPackArrives) {
  fs::path served = dir_ / "served";
  fs::create_directories(served);
  fs::copy_file(TRUSSWORK_TEST_DIR "/../data/packs/maps-9-16.twpack", served / "maps.twpack");
  test::LocalHttpServer slow(served, dir_ / "server.log", true);
  ASSERT_TRUE(slow.up());
  script_->url = {slow.Url("maps.twpack")};
  script_->sha256 = {*Sha256::OfFile((served / "maps.twpack").string())};
  script_->sceneNames = {"maps-9-16"};
  script_->playGamePressed(0);
  // Until the percentage reads a third of the way or more, at most 60 s on a busy machine.
  auto percent = [&] {
    const std::string& t = script_->percent->text;
    return t.ends_with("%") ? std::atoi(t.c_str()) : -1;
  };
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (percent() < 30 && State() == ContentPacks::State::Downloading && std::chrono::steady_clock::now() < end) {
    engine_.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(State(), ContentPacks::State::Downloading) << "caught while it arrives";
  Image shot = Shot("pack-strip-downloading.png");
  int shown = percent();
  EXPECT_GE(shown, 30);
  EXPECT_LT(shown, 100);
  EXPECT_TRUE(StripAt(shot, 260));
  int filled = FilledPixels(shot);
  EXPECT_GT(filled, 760 * 0.25) << "the bar is filled about as far as the percentage says (" << shown << "%)";
  EXPECT_LT(filled, 760 * 0.98);

  for (int i = 0; i < 3000 && State() != ContentPacks::State::Installed; ++i) {
    engine_.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(State(), ContentPacks::State::Installed);
}

}  // namespace
}  // namespace tw
