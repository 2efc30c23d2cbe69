// The drawbridge stage in the real window (offscreen GL): the span drawn as a player draws
// it, raised by its rams, and the ship — a body with its own model — sailing under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "construction/BridgeBuilderGUI.h"
#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"
#include "progress/StageFile.h"
#include "structure/HydraulicComponent.h"
#include "support/GameWindow.h"
#include "support/OffscreenContext.h"
#include "testrun/MoveShip.h"

namespace tw {
namespace {

class ShipWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(640, 360);  // half size: the same picture, a quarter of the drawing
    ASSERT_TRUE(context_);
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    Operations::Clear();
    store_ = std::filesystem::temp_directory_path() / ("tw-ship-window-" + std::to_string(::getpid()));
    test::InstallGameInWindow(engine_, context_, store_.string());
    engine_.input().AddSource(&script_);
    std::string error;
    auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), "4A"), error);
    ASSERT_TRUE(data) << error;
    engine_.scenes().LoadSceneImmediate("Scene_Gameplay");
    setup_ = engine_.world().FindObjectOfType<LevelLoad>()->LoadStage(*data);
    ASSERT_NE(setup_, nullptr);
    engine_.RunFrames(3);
  }
  void TearDown() override {
    engine_.input().RemoveSource(&script_);
    std::error_code ec;
    std::filesystem::remove_all(store_, ec);
  }

  int frame() const { return engine_.clock().frameCount(); }
  Vec2 ScreenOf(Vec3 p) {
    Vec3 s = Camera::main(engine_)->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  void DrawSolution(const std::string& path) {
    std::string error;
    auto solution = Solution::Load(path, error);
    ASSERT_TRUE(solution) << error;
    for (const auto& stroke : solution->beams) {
      auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + Solution::KeyFor(stroke.kind) - 1);
      script_.Key(frame() + 1, key, true);
      script_.Key(frame() + 2, key, false);
      engine_.RunFrames(3);
      int end = script_.Drag(frame() + 1, ScreenOf({stroke.from.x, stroke.from.y, 0}), ScreenOf({stroke.to.x, stroke.to.y, 0}), 6);
      engine_.RunFrames(end - frame() + 3);
    }
  }

  std::shared_ptr<GlContext> context_;
  Engine engine_;
  ScriptedInput script_;
  BridgeSetup* setup_ = nullptr;
  std::filesystem::path store_;
};

TEST_F(ShipWindow, TheRaisedSpanLetsTheShipThrough) {
  DrawSolution(GameDataDir() + "/solutions/4A.json");
  ASSERT_EQ(setup_->GetAllBeams().size(), 12u);
  // Where the closed span's left deck lies while building: the deck's own dark grey.
  Vec2 deck = ScreenOf({-1.6f, 0, 0});
  Image building = Capture::ReadScreen(engine_);
  Color32 closed = building.GetPixel(static_cast<int>(deck.x), static_cast<int>(deck.y));
  EXPECT_LT(closed.b, 110) << "the deck while building";
  Camera::main(engine_)->gameObject()->GetComponent<BridgeBuilderGUI>()->Play();
  auto* ship = engine_.world().FindObjectOfType<MoveShip>();
  ASSERT_NE(ship, nullptr);
  // Until the ship's middle is under the span (its box is 7 m long); long frames of five
  // physics steps each, so that few frames are drawn on the way.
  for (int i = 0; i < 200 && ship->transform().position().z > 0.5f; ++i) engine_.RunFrames(1, 0.1);
  ASSERT_LE(ship->transform().position().z, 0.5f) << "the ship sailed";
  EXPECT_FALSE(ship->Hit);
  engine_.RunFrames(3, 1.0 / 60);  // a drawn frame, whatever the render interval
  Image shot = Capture::ReadScreen(engine_);
  ASSERT_EQ(shot.width, 640);
  std::string file = std::string(::testing::TempDir()) + "tw-ship-under-span.png";
  Capture::WritePng(shot, file);

  // The hull's red bow, toward the camera, in the lane below the span.
  Vec3 hull = ship->transform().position() + Vec3{0.5f, 1.1f, -3.3f};
  Color32 c = shot.GetPixel(static_cast<int>(ScreenOf(hull).x), static_cast<int>(ScreenOf(hull).y));
  EXPECT_GT(c.r, c.g + 40) << "the ship's hull at its place";
  EXPECT_GT(c.r, c.b + 40);
  // The leaves stand raised: a ram end high above the closed deck, and where the closed
  // deck was the picture shows what lies behind it.
  float highest = -10;
  for (auto* ram : engine_.world().FindObjectsOfType<HydraulicComponent>()) highest = std::max(highest, ram->transform().position().y);
  EXPECT_GT(highest, 1.2f);
  Color32 open = shot.GetPixel(static_cast<int>(deck.x), static_cast<int>(deck.y));
  EXPECT_GT(open.b, 110) << "sky or water where the closed span was";
}

TEST_F(ShipWindow, AShipStoppedAtTheSpanShowsTheWarning) {
  DrawSolution(TRUSSWORK_TEST_DIR "/data/4A-span-too-low.json");
  Camera::main(engine_)->gameObject()->GetComponent<BridgeBuilderGUI>()->Play();
  auto* ship = engine_.world().FindObjectOfType<MoveShip>();
  for (int i = 0; i < 200 && !ship->Hit; ++i) engine_.RunFrames(1, 0.1);
  ASSERT_TRUE(ship->Hit);
  engine_.RunFrames(3, 1.0 / 60);
  Image shot = Capture::ReadScreen(engine_);
  Capture::WritePng(shot, std::string(::testing::TempDir()) + "tw-ship-hit.png");
  // The red warning under the stage title, its white words across it (the screen is half
  // the canvas' 1280 × 720).
  Color32 face = shot.GetPixel(320 - 165, 360 - 92);
  EXPECT_GT(face.r, 140);
  EXPECT_LT(face.g, 60);
  int white = 0;
  for (int x = 320 - 150; x < 320 + 150; ++x) {
    Color32 c = shot.GetPixel(x, 360 - 92);
    white += c.g > 120 && c.b > 120 ? 1 : 0;  // light on the red face: the letters
  }
  EXPECT_GT(white, 10) << "the warning's text";
}

}  // namespace
}  // namespace tw
