// The content-pack strip at the bottom of the menu, through the real window path with no
// display: hidden while nothing is fetched, one readable line when a pack cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/App.h"
#include "platform/engine/Engine.h"
#include "platform/render/Capture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
#include "progress/ContentPacks.h"
#include "progress/SavedProgress.h"
#include "progress/playGameScript.h"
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

TEST(PackDownloadBar, SaysOnceWhyAPackWasNotInstalled) {
  auto context = test::OpenOffscreen(1280, 720);
  ASSERT_TRUE(context);
  fs::path dir = fs::temp_directory_path() / ("tw-packbar-" + std::to_string(::getpid()));
  // The game's data without its authored packs, so the menu starts fetching nothing.
  fs::path data = dir / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(TRUSSWORK_TEST_DIR "/../data"))
    if (entry.path().filename() != "pack-src" && entry.path().filename() != "packs")
      fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
  std::ofstream(data / "packs.json", std::ios::trunc) << R"({"packs": []})";
  ::setenv("TRUSSWORK_DATA", data.c_str(), 1);
  Engine engine;
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = dir.string();
  InstallGame(engine, cl);
  engine.AddSystem<Window>(engine, context);
  RenderSystem::Options ro;
  ro.present = false;
  engine.AddSystem<RenderSystem>(engine, context, ro);
  SavedProgress::Of(engine).SetInt(SaveKeys::kLanguage, 1);  // no first-run language prompt over the menu
  SavedProgress::Of(engine).SetInt(SaveKeys::kWarmUp, 1);    // nor the first start's warm-up cover

  engine.scenes().LoadSceneImmediate("Menu");
  engine.RunFrames(3);
  Graphics::Of(engine).RenderFrame(engine.clock().frameCount());
  engine.RunFrames(1);
  EXPECT_FALSE(StripAt(Capture::ReadScreen(engine), 260)) << "nothing is fetched: no strip";

  auto* script = engine.world().FindObjectOfType<playGameScript>();
  ASSERT_NE(script, nullptr);
  script->url = {"file://" + (dir / "no-such.twpack").string()};
  script->sha256 = {std::string(64, 'a')};
  script->sceneNames = {"maps-9-16"};
  script->playGamePressed(0);
  auto* packs = engine.GetSystem<ContentPacks>();
  for (int i = 0; i < 200 && packs->StatusOf("maps-9-16").state == ContentPacks::State::Downloading; ++i)
    engine.RunFrames(1);
  engine.RunFrames(2);
  Graphics::Of(engine).RenderFrame(engine.clock().frameCount());
  engine.RunFrames(1);
  Image shot = Capture::ReadScreen(engine);
  ASSERT_TRUE(Capture::WritePng(shot, ::testing::TempDir() + "pack-strip-failed.png"));
  EXPECT_TRUE(StripAt(shot, 260));
  EXPECT_EQ(script->percent->text, "Content pack 'maps-9-16' was not installed: the download failed.");
  ::unsetenv("TRUSSWORK_DATA");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tw
