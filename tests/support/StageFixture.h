#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "progress/GameData.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/gui/GuiSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"

namespace tw::test {

/// A real stage in a headless engine with the game's systems, driven by scripted pointer
/// input through the camera, as a player would.
class StageFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override { Open("1A"); }

  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(storeDir_, ec);
  }

  /// Opens a stage; `tweak` may change its data first.
  void Open(const std::string& code, const std::function<void(StageData&)>& tweak = {}) {
    engine_.reset();
    script_ = ScriptedInput();
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    Operations::Clear();
    storeDir_ = std::filesystem::temp_directory_path() /
                ("tw-stage-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine_ = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = storeDir_.string();
    cl.authorHint = authorHint_;
    InstallGame(*engine_, cl);
    engine_->input().AddSource(&script_);
    std::string error;
    auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), code), error);
    ASSERT_TRUE(data) << error;
    if (tweak) tweak(*data);
    engine_->scenes().LoadSceneImmediate("Scene_Gameplay");
    setup_ = engine_->world().FindObjectOfType<LevelLoad>()->LoadStage(*data);
    ASSERT_NE(setup_, nullptr);
    Frames(2);
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  BridgeSetup& setup() { return *setup_; }

  void Frames(int n) { engine_->RunFrames(n, kFrame); }
  int frame() const { return engine_->clock().frameCount(); }

  Vec2 ScreenOf(Vec2 plane) {
    Vec3 s = Camera::main(*engine_)->WorldToScreenPoint({plane.x, plane.y, 0});
    return {s.x, s.y};
  }

  /// Selects a kind with its key (1 road … 7 hinge tool).
  void Key(int digit) {
    auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + digit - 1);
    script_.Key(frame() + 1, key, true);
    script_.Key(frame() + 2, key, false);
    Frames(3);
  }

  /// Press at `from`, drag to `to`, hold, release — in building-plane coordinates.
  void Drag(Vec2 from, Vec2 to, bool ctrl = false) { DragScreen(ScreenOf(from), ScreenOf(to), ctrl); }

  void DragScreen(Vec2 from, Vec2 to, bool ctrl = false) {
    using T = InputEvent::Type;
    int f = frame() + 1;
    if (ctrl) script_.Key(f, KeyCode::LeftControl, true);
    script_.At(f, {T::PointerMove, from});
    script_.At(f, {T::PointerDown, from, 0});
    for (int i = 1; i <= 6; ++i) script_.At(f + i, {T::PointerMove, from + (to - from) * (i / 6.0f)});
    script_.At(f + 10, {T::PointerUp, to, 0});
    if (ctrl) script_.Key(f + 11, KeyCode::LeftControl, false);
    Frames(14);
  }

  int BeamCount() { return static_cast<int>(setup_->GetAllBeams().size()); }

  /// Draws the open stage into an offscreen window from now on (renderer without presenting,
  /// the debug GUI on it); returns the window, whose pointer reaches the GUI.
  Window* AttachWindow(const std::shared_ptr<GlContext>& context) {
    auto* window = engine_->AddSystem<Window>(*engine_, context);
    RenderSystem::Options ro;
    ro.msaaSamples = 0;
    ro.present = false;
    auto* renderer = engine_->AddSystem<RenderSystem>(*engine_, context, ro);
    engine_->GetSystem<GuiSystem>()->AttachWindow(*window, *renderer);
    return window;
  }

  /// Set before Open: the stage opens as with `--author-hint CODE`.
  std::string authorHint_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput script_;
  BridgeSetup* setup_ = nullptr;
  std::filesystem::path storeDir_;
};

}  // namespace tw::test
