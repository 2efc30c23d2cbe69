// Scene loading: at the end of the frame, in the background, and what survives it.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

// Loads scenes built by registered functions and checks when the swap happens, what is destroyed
// and what is kept. Each test begins with the menu scene already built, then asks for another
// scene directly or in the background and steps frames until the swap at a frame's end. Probes in
// both scenes write to one log, which shows the order of teardown and wake-up, while the build
// counters show how often each builder ran.
class SceneTest : public ::testing::Test {
 protected:
  CallLog log;
  Engine engine;
  // Bound to the engine above it, so it has to stay declared after that member.
  World& world = engine.world();
  int menuBuilds = 0, gameBuilds = 0;

  void SetUp() override {
    engine.scenes().Register("Menu", [this](Engine& e) {
      ++menuBuilds;
      e.world().CreateObject("MenuRoot")->AddComponent<Probe>(&log, "menu");
    });
    engine.scenes().Register("Scene_Gameplay", [this](Engine& e) {
      ++gameBuilds;
      GameObject* root = e.world().CreateObject("MapSceneManager");
      e.world().CreateObject("Child", &root->transform())->AddComponent<Probe>(&log, "game");
    });
    // Builds the menu without running a frame, so menuBuilds is 1 when a test begins and the
    // menu's probe has not had its Start yet.
    engine.scenes().LoadSceneImmediate("Menu");
  }
};

TEST_F(SceneTest, LoadSceneSwapsAtTheEndOfTheFrame) {
  // Gets the menu's Start out of the way, so the log below shows an ordinary frame.
  engine.Frame(kFrame);
  Probe* menu = world.FindObjectOfType<Probe>();
  int asked = 0;
  menu->onUpdate = [&](Probe& self) {
    // Asks only on the first call, so that the hook cannot request a second load.
    if (asked++ == 0) {
      EXPECT_TRUE(self.engine().scenes().LoadScene("Scene_Gameplay"));
    }
  };
  log.Clear();
  engine.Frame(kFrame);
  std::erase(log.lines, "menu.FixedUpdate");
  // The old scene finishes its frame, then goes; the new one is built and woken.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"menu.Update", "menu.LateUpdate", "menu.OnDisable", "menu.OnDestroy",
                                                 "game.Awake", "game.OnEnable"}));
  EXPECT_EQ(engine.scenes().activeScene(), "Scene_Gameplay");
  EXPECT_EQ(world.Find("MenuRoot"), nullptr);
  EXPECT_NE(world.Find("MapSceneManager"), nullptr);
  // The new scene was woken after the frame's updates had passed, so its Start comes in the
  // following frame.
  engine.Frame(kFrame);
  EXPECT_EQ(log.Count("game.Start"), 1);
}

TEST_F(SceneTest, PersistentObjectsAndTemplatesSurviveALoad) {
  GameObject* audio = world.CreateObject("Audio");
  GameObject* child = world.CreateObject("Music", &audio->transform());
  child->AddComponent<Probe>(&log, "audio");
  world.MarkPersistent(child);  // marks the whole tree from its root
  GameObject* tmpl = world.CreateTemplate("Stage_1A");
  // A Ref turns false once its object is destroyed, so these can be tested after the load where
  // raw pointers would dangle.
  Ref<GameObject> audioRef(audio), tmplRef(tmpl), menuRef(world.Find("MenuRoot"));
  engine.scenes().LoadScene("Scene_Gameplay");
  engine.Frame(kFrame);
  EXPECT_TRUE(audioRef);
  EXPECT_TRUE(tmplRef);
  EXPECT_FALSE(menuRef);
  EXPECT_EQ(log.Count("audio.OnDestroy"), 0);
  // A second load back to the menu keeps them still.
  engine.scenes().LoadScene("Menu");
  engine.Frame(kFrame);
  EXPECT_TRUE(audioRef);
  // One build from SetUp and one from the load back.
  EXPECT_EQ(menuBuilds, 2);
  EXPECT_EQ(world.Roots().size(), 2u);  // Audio and MenuRoot
}

// Over 4 frames each one adds 0.9 / 4 = 0.225, giving 0.225, 0.45 and 0.675. The fourth reaches
// 0.9 and, as activation is allowed, goes on to 1.0 in the same frame.
TEST_F(SceneTest, AsyncLoadClimbsToNineTenthsThenActivates) {
  auto load = engine.scenes().LoadSceneAsync("Scene_Gameplay", 4);
  ASSERT_NE(load, nullptr);
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(load->isDone());
    engine.Frame(kFrame);
    progress.push_back(load->progress());
  }
  EXPECT_NEAR(progress[0], 0.225f, 1e-6);
  EXPECT_NEAR(progress[1], 0.45f, 1e-6);
  EXPECT_NEAR(progress[2], 0.675f, 1e-6);
  EXPECT_FLOAT_EQ(progress[3], 1.0f);  // activated at the end of the fourth frame
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_EQ(engine.scenes().activeScene(), "Scene_Gameplay");
}

TEST_F(SceneTest, HeldActivationWaitsAtNineTenths) {
  auto load = engine.scenes().LoadSceneAsync("Scene_Gameplay", 3);
  // Must be cleared before the third frame, or the scene would be activated at the end of it.
  load->allowSceneActivation = false;
  engine.RunFrames(20);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(gameBuilds, 0);
  EXPECT_NE(world.Find("MenuRoot"), nullptr);
  load->allowSceneActivation = true;
  // Loading finished long ago, so one frame is enough for the swap once it is allowed.
  engine.Frame(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_EQ(world.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneGivesAnErrorLineAndChangesNothing) {
  LogCapture capture;
  EXPECT_FALSE(engine.scenes().LoadScene("Scene_Gamplay"));
  EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(engine.scenes().LoadSceneImmediate("Nowhere"));
  engine.RunFrames(3);
  // One error for each refused call; the three frames add none, so nothing was left pending.
  EXPECT_EQ(capture.errors.size(), 3u);
  EXPECT_TRUE(capture.HasError("'Scene_Gamplay'"));
  EXPECT_EQ(engine.scenes().activeScene(), "Menu");
  EXPECT_NE(world.Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, RoutinesOfTheOldSceneStopWithIt) {
  Probe* menu = world.FindObjectOfType<Probe>();
  int ticks = 0;
  menu->StartCoroutine([](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await NextFrame{};
    }
  }(&ticks));
  engine.scenes().LoadScene("Scene_Gameplay");
  // The swap comes at the end of the first of these frames, and the other four would raise ticks
  // to 6 if the routine lived on.
  engine.RunFrames(5);
  EXPECT_EQ(ticks, 2);  // the start, and the frame before the swap
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

}  // namespace
}  // namespace tw::test
