/*
 * Starts the game without a window and follows one click from the menu to a placed stage. The
 * click puts the stage index into the key-value store and opens the gameplay scene, whose loader
 * then places that stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelLoad.h"

namespace tw {
namespace {

TEST(Menu, ThePlayButtonOpensStageOneAThroughTheStore) {
  // The process id keeps test runs at the same time out of each other's store.
  auto dir = std::filesystem::temp_directory_path() / ("tw-menu-" + std::to_string(::getpid()));
  {
    Engine engine;
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir.string();
    InstallGame(engine, cl);
    engine.GetSystem<KeyValueStore>()->SetInt(LevelLoad::kTargetLevelIndex, 5);  // a stale choice
    engine.scenes().LoadSceneImmediate("Menu");
    ScriptedInput script;
    engine.input().AddSource(&script);
    script.Click(3, {640, 140});  // "Play stage 1A", centred 220 units below the middle
    engine.RunFrames(8);
    EXPECT_EQ(engine.scenes().activeScene(), "Scene_Gameplay");
    engine.RunFrames(20);  // the loading screen's first 0.2 s, then the stage is placed
    // The default of -1 tells a missing entry from the index 0.
    EXPECT_EQ(engine.GetSystem<KeyValueStore>()->GetInt(LevelLoad::kTargetLevelIndex, -1), 0);
    auto* loader = engine.world().FindObjectOfType<LevelLoad>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->stageCode(), "1A");
    ASSERT_NE(engine.world().Find("Active_Landscape_Level_1"), nullptr);
    EXPECT_NE(BridgeSetup::Instance, nullptr);
  }
  // The engine ended with the block above, so its store is no longer in use when the folder goes.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw
