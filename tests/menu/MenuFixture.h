#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace tw::test {

/// The real game headless, started at the menu with its own store and picture cache, driven
/// by scripted mouse and key input where a player would click.
class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("tw-menu-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    engine_ = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = (root_ / "store").string();
    cl.dev = developer_;
    InstallGame(*engine_, cl);
    // A player who has been here before: the first-run language prompt is answered.
    engine_->GetSystem<KeyValueStore>()->SetInt("language", 1);
    engine_->GetSystem<KeyValueStore>()->SetInt("Tutorial", 1);  // and the lesson on 1A done
    engine_->GetSystem<KeyValueStore>()->SetInt("WarmUp", 1);    // and the first start's warm-up
    engine_->input().AddSource(&script_);
  }
  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  KeyValueStore& store() { return *engine_->GetSystem<KeyValueStore>(); }
  int frame() const { return engine_->clock().frameCount(); }
  void Frames(int n) { engine_->RunFrames(n, 1.0 / 60.0); }

  void OpenMenu() {
    engine_->scenes().LoadSceneImmediate("Menu");
    Frames(3);
  }
  /// The first active object of that name (on the page shown, for cards).
  GameObject* Object(const std::string& name) {
    GameObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  /// A mouse click in the middle of the named widget, as the player sees it now.
  void Click(const std::string& name) {
    engine_->GetSystem<UiSystem>()->UpdateLayout();
    GameObject* o = Object(name);
    if (!o) return;
    script_.Click(frame() + 1, o->GetComponent<UiRect>()->screenCenter());
    Frames(6);
  }
  void Key(KeyCode key) {
    script_.Key(frame() + 1, key, true);
    script_.Key(frame() + 2, key, false);
    Frames(4);
  }

  bool developer_ = false;  ///< started with --dev
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput script_;
};

}  // namespace tw::test
