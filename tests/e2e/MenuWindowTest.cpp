// The menu and a zoomed stage in the real window (offscreen GL): the map page shows its cards
// with pictures, stars and locks; the next map's page is covered by its lock; the wheel
// brings the stage closer. The pictures are written next to the test's temp files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "camera/PerspectivePan.h"
#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"
#include "support/GameWindow.h"
#include "support/OffscreenContext.h"

namespace tw {
namespace {

class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    Operations::Clear();
    root_ = std::filesystem::temp_directory_path() / ("tw-menu-window-" + std::to_string(::getpid()));
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    renderer_ = test::InstallGameInWindow(engine_, context_, (root_ / "store").string());
    engine_.GetSystem<KeyValueStore>()->SetInt("language", 1);  // the first-run prompt answered
    engine_.GetSystem<KeyValueStore>()->SetInt("WarmUp", 1);    // and the first start's warm-up done
    engine_.GetSystem<KeyValueStore>()->SetInt("Tutorial", 1);  // and the lesson on 1A done
    engine_.input().AddSource(&script_);
  }
  void TearDown() override {
    engine_.input().RemoveSource(&script_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  /// Runs until a frame has been drawn after the ones asked for.
  Image Shot(const std::string& name, int frames = 3) {
    engine_.RunFrames(frames);
    int drawn = renderer_->framesDrawn();
    for (int i = 0; i < 10 && renderer_->framesDrawn() == drawn; ++i) engine_.RunFrames(1);
    Image shot = Capture::ReadScreen(engine_);
    Capture::WritePng(shot, ::testing::TempDir() + name);
    return shot;
  }
  void Click(const char* name) {
    engine_.GetSystem<UiSystem>()->UpdateLayout();
    GameObject* o = engine_.world().Find(name);
    ASSERT_NE(o, nullptr) << name;
    script_.Click(engine_.clock().frameCount() + 1, o->GetComponent<UiRect>()->screenCenter());
    engine_.RunFrames(6);
  }
  /// The middle of a named object's rectangle on a card (screen pixels).
  Vec2 CentreOf(const std::string& card, const char* child) {
    engine_.GetSystem<UiSystem>()->UpdateLayout();
    GameObject* c = engine_.world().Find(card);
    return c->transform().Find(child)->gameObject()->GetComponent<UiRect>()->screenCenter();
  }
  /// Pixels in a box around `at` that are gold (a filled star).
  int GoldPixels(const Image& shot, Vec2 at, int half) {
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half * 3; x < static_cast<int>(at.x) + half * 3; ++x) {
        Color32 c = shot.GetPixel(x, y);
        n += c.r > 200 && c.g > 150 && c.b < 90 ? 1 : 0;
      }
    return n;
  }
  static int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

  std::shared_ptr<GlContext> context_;
  std::filesystem::path root_;
  Engine engine_;
  RenderSystem* renderer_ = nullptr;
  ScriptedInput script_;
};

TEST_F(MenuWindow, TheMapPageShowsPicturesStarsAndLocks) {
  auto* store = engine_.GetSystem<KeyValueStore>();
  store->SetInt("1A", 3);
  store->SetInt("1B", 1);
  store->SetInt("Tutorial", 0);  // stars from before the lesson (developer stars): C to H wait for it
  engine_.scenes().LoadSceneImmediate("Menu");
  Image page1 = Shot("tw-menu-page1.png");
  ASSERT_EQ(page1.width, 1280);

  EXPECT_GT(GoldPixels(page1, CentreOf("Card A", "Stars"), 14), 60) << "three stars on 1A";
  int oneB = GoldPixels(page1, CentreOf("Card B", "Stars"), 14);
  EXPECT_GT(oneB, 15);
  EXPECT_LT(oneB, GoldPixels(page1, CentreOf("Card A", "Stars"), 14)) << "one star on 1B, three on 1A";
  EXPECT_EQ(GoldPixels(page1, CentreOf("Card C", "Stars"), 14), 0);
  // 1A's picture is the stage's landscape (sky at its top); 1D is behind the closed mark.
  Vec2 picA = CentreOf("Card A", "Preview");
  Color32 skyA = page1.GetPixel(static_cast<int>(picA.x), static_cast<int>(picA.y) + 60);
  EXPECT_GT(skyA.b, skyA.r + 40);
  Vec2 picD = CentreOf("Card D", "Preview");
  EXPECT_LT(Brightness(page1.GetPixel(static_cast<int>(picD.x) - 100, static_cast<int>(picD.y) + 60)), 90)
      << "closed: dimmed";

  Click("HelpButton");
  Image help = Shot("tw-menu-help.png");
  EXPECT_LT(Brightness(help.GetPixel(300, 360)), 50) << "the controls sheet over the cards";
  Click("Close");

  Click("Next");
  Image page2 = Shot("tw-menu-page2-locked.png", 90);
  // Map 2's cover (4 stars of 10) over the middle of the page.
  EXPECT_LT(Brightness(page2.GetPixel(640, 420)), 45);
  EXPECT_GT(GoldPixels(page2, {550, 310}, 20), 30) << "the star beside the total";
}

TEST_F(MenuWindow, TheWheelBringsTheStageCloser) {
  std::string error;
  auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
  ASSERT_TRUE(data) << error;
  engine_.scenes().LoadSceneImmediate("Scene_Gameplay");
  ASSERT_NE(engine_.world().FindObjectOfType<LevelLoad>()->LoadStage(*data), nullptr);
  // The joint nodes: small dark-blue spheres, between the panels on the left and right.
  auto nodePixels = [](const Image& img) {
    int n = 0;
    for (int y = 240; y < 600; ++y)  // from the bottom: above the water, below the top strip
      for (int x = 230; x < 1100; ++x) {
        Color32 c = img.GetPixel(x, y);
        n += c.b > c.r + 40 && c.b > c.g + 20 && Brightness(c) < 110 ? 1 : 0;
      }
    return n;
  };
  Image before = Shot("tw-stage-1A.png");
  for (int i = 0; i < 6; ++i) {
    script_.At(engine_.clock().frameCount() + 1, {InputEvent::Type::Scroll, {640, 360}, 0, KeyCode::None, 1});
    engine_.RunFrames(2);
  }
  auto* pan = engine_.world().Find("Main Camera")->GetComponent<PerspectivePan>();
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -11);
  Image after = Shot("tw-stage-1A-zoomed.png");
  Click("HelpButton");
  Image help = Shot("tw-stage-help.png");
  EXPECT_LT(Brightness(help.GetPixel(640, 360)), 60) << "the controls sheet";
  Click("Close");
  // Closer by a third: each node covers about twice the pixels (the few that leave the
  // picture at its edges do not undo that).
  EXPECT_GT(nodePixels(after), nodePixels(before) * 3 / 2) << nodePixels(before) << " before";
}

TEST_F(MenuWindow, TheMapPageOverAStageShowsItsCards) {
  engine_.GetSystem<KeyValueStore>()->SetInt("1A", 2);
  std::string error;
  auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
  ASSERT_TRUE(data) << error;
  engine_.scenes().LoadSceneImmediate("Scene_Gameplay");
  ASSERT_NE(engine_.world().FindObjectOfType<LevelLoad>()->LoadStage(*data), nullptr);
  engine_.RunFrames(3);
  Click("Maps");
  Image shot = Shot("tw-stage-map-page.png");
  EXPECT_GT(GoldPixels(shot, CentreOf("Card A", "Stars"), 14), 30) << "1A's two stars";
  Vec2 picB = CentreOf("Card B", "Preview");
  Color32 skyB = shot.GetPixel(static_cast<int>(picB.x), static_cast<int>(picB.y) + 60);
  EXPECT_GT(skyB.b, skyB.r + 40) << "1B is open: its picture is not dimmed";
  EXPECT_LT(Brightness(shot.GetPixel(640, 690)), 60) << "the stage is covered";
}

}  // namespace
}  // namespace tw
