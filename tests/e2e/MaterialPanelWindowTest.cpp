// The material panel and the joint-point highlight in the real window (offscreen GL): the
// panel shows the stage's materials as live buttons and the rest locked, a scripted click on
// a button and a drag draw a beam of that kind, and the node under the pointer lights white.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "editing/AllMaterialUI.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"
#include "support/GameWindow.h"
#include "support/OffscreenContext.h"

namespace tw {
namespace {

class MaterialPanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    Operations::Clear();
    store_ = std::filesystem::temp_directory_path() / ("tw-panel-window-" + std::to_string(::getpid()));
    test::InstallGameInWindow(engine_, context_, store_.string());
    engine_.GetSystem<KeyValueStore>()->SetInt("Tutorial", 1);  // the lesson on 1A done: the panel alone
    engine_.input().AddSource(&script_);

    std::string error;
    auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
    ASSERT_TRUE(data) << error;
    data->CableMap = true;  // road, steel and cable; no strong steel, no rams
    engine_.scenes().LoadSceneImmediate("Scene_Gameplay");
    setup_ = engine_.world().FindObjectOfType<LevelLoad>()->LoadStage(*data);
    ASSERT_NE(setup_, nullptr);
    panel_ = engine_.world().FindObjectOfType<AllMaterialUI>();
    ASSERT_NE(panel_, nullptr);
    Settle();
  }
  void TearDown() override {
    engine_.input().RemoveSource(&script_);
    std::error_code ec;
    std::filesystem::remove_all(store_, ec);
  }

  int frame() const { return engine_.clock().frameCount(); }
  /// Enough frames that one of them is drawn, whatever render interval the stage keeps.
  void Settle() { engine_.RunFrames(9); }
  Vec2 ButtonCentre(MaterialKind kind) {
    engine_.GetSystem<UiSystem>()->UpdateLayout();
    return panel_->Buttons[static_cast<size_t>(kind)]->GetComponent<UiRect>()->screenCenter();
  }
  Vec2 ScreenOf(Vec2 plane) {
    Vec3 s = Camera::main(engine_)->WorldToScreenPoint({plane.x, plane.y, 0});
    return {s.x, s.y};
  }
  Color32 Pixel(const Image& shot, Vec2 at) { return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)); }
  static int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

  std::shared_ptr<GlContext> context_;
  Engine engine_;
  ScriptedInput script_;
  BridgeSetup* setup_ = nullptr;
  AllMaterialUI* panel_ = nullptr;
  std::filesystem::path store_;
};

TEST_F(MaterialPanelWindow, ShowsTheStagesMaterialsAndDrawsWithTheOneClicked) {
  Image shot = Capture::ReadScreen(engine_);
  ASSERT_EQ(shot.width, 1280);
  // A spot on each button's face right of its labels: light when offered, dark when locked.
  for (MaterialKind kind : {MaterialKind::Road, MaterialKind::Steel1, MaterialKind::Steel2, MaterialKind::Cable,
                            MaterialKind::Hydraulic, MaterialKind::RevHydraulic}) {
    SCOPED_TRACE(Materials::DisplayName(kind));
    int b = Brightness(Pixel(shot, ButtonCentre(kind) + Vec2{86, -22}));
    bool offered = kind == MaterialKind::Road || kind == MaterialKind::Steel1 || kind == MaterialKind::Cable;
    if (offered)
      EXPECT_GT(b, 200);
    else
      EXPECT_LT(b, 110);
  }
  EXPECT_FALSE(panel_->Buttons[static_cast<size_t>(MaterialKind::Unlock)]->activeInHierarchy());

  Vec2 steel = ButtonCentre(MaterialKind::Steel1);
  script_.Click(frame() + 1, steel);
  engine_.RunFrames(4);
  Vec2 from = ScreenOf({-7, 0}), to = ScreenOf({-5, 0});
  int end = script_.Drag(frame() + 1, from, to, 6);
  engine_.RunFrames(end - frame() + 1);
  Settle();
  ASSERT_EQ(setup_->GetAllBeams().size(), 1u);
  EXPECT_TRUE(setup_->GetAllBeams()[0]->Steel1);
  shot = Capture::ReadScreen(engine_);
  Color32 frameColour = Pixel(shot, steel + Vec2{0, 29});  // the selection frame just above the button
  EXPECT_GT(frameColour.r, 200);
  EXPECT_LT(frameColour.b, 90) << "the yellow frame marks steel";
}

TEST_F(MaterialPanelWindow, TheNodeUnderThePointerLightsWhite) {
  Vec2 node = ScreenOf({-3, 1});
  Image before = Capture::ReadScreen(engine_);
  Color32 idle = Pixel(before, node);
  EXPECT_GT(idle.b, idle.r + 40) << "a node is steel blue while the pointer is elsewhere";
  script_.At(frame() + 1, {InputEvent::Type::PointerMove, node});
  Settle();
  Color32 lit = Pixel(Capture::ReadScreen(engine_), node);
  EXPECT_GT(Brightness(lit), Brightness(idle) + 60);
  EXPECT_LT(std::abs(lit.r - lit.b), 40) << "white, not blue";
}

}  // namespace
}  // namespace tw
