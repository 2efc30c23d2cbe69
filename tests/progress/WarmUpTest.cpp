// The first start's warm-up, headless: the cover wakes, the gameplay scene is loaded once
// behind it, and the game comes back to the menu with "WarmUp" = 1; on a low-memory machine
// it counts down and quits instead. Whatever goes wrong, the game reaches the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "progress/WarmUp_Controll.h"
#include "progress/WarmUp_InStage.h"
#include "services/FrameRateManager.h"
#include "support/TempDir.h"

namespace tw {
namespace {

class WarmUp : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir_.str();
    InstallGame(engine_, cl);
    progress().SetInt(SaveKeys::kLanguage, 1);
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors_.emplace_back(line);
    });
    engine_.scenes().LoadSceneImmediate("Menu");
    Frames(1);
  }
  void TearDown() override { Log::SetSink(std::move(previous_)); }

  SavedProgress progress() { return SavedProgress::Of(engine_); }
  GameObject* Canvas() { return engine_.world().FindIncludingInactive("WarmUpCanvas"); }
  WarmUp_Controll* Controller() { return Canvas() ? Canvas()->GetComponent<WarmUp_Controll>() : nullptr; }
  /// Shows the cover as the remote setting does in a window (headless runs never fetch it).
  void ShowCover() {
    ASSERT_NE(Canvas(), nullptr);
    Canvas()->SetActive(true);
  }
  void Frames(int n, double dt = 0.1) { engine_.RunFrames(n, dt); }
  /// Runs until the warmed gameplay scene has had its first frame.
  bool UntilWarming() {
    bool in = Until([&] { return engine_.scenes().activeScene() == "Scene_Gameplay"; }, 2);
    Frames(1);
    return in;
  }
  /// Runs frames (0.1 s each) until `done` or `seconds` of frames have passed.
  template <class F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool AtMenuWithoutCover() {
    return engine_.scenes().activeScene() == "Menu" && !engine_.world().Find("Cover");
  }

  test::TempDir dir_{"tw-warmup"};
  Engine engine_;
  Log::Sink previous_;
  std::vector<std::string> errors_;
};

TEST_F(WarmUp, TheFirstStartWarmsTheGameplaySceneBehindTheCoverThenOpensTheMenu) {
  ShowCover();
  WarmUp_Controll* control = Controller();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(WarmUp_Controll::Warming(engine_), control);
  ASSERT_TRUE(UntilWarming());
  EXPECT_TRUE(control->Parent->activeInHierarchy()) << "the cover survives the scene change";
  EXPECT_NE(engine_.world().FindObjectOfType<WarmUp_InStage>(), nullptr);
  EXPECT_EQ(progress().GetInt(SaveKeys::kWarmUp), 0);
  Frames(20);  // about 3 s: the bar is half way
  EXPECT_NEAR(control->_slider->value(), 0.5f, 0.1f);
  ASSERT_TRUE(Until([&] { return engine_.scenes().activeScene() == "Menu"; }, 6));
  EXPECT_EQ(progress().GetInt(SaveKeys::kWarmUp), 1);
  Frames(2);
  EXPECT_EQ(WarmUp_Controll::Warming(engine_), nullptr);
  EXPECT_TRUE(AtMenuWithoutCover());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  // The stage warmed behind the cover was never played: no level started.
  std::ifstream events(dir_.path() / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("level_start"), std::string::npos) << all;
}

TEST_F(WarmUp, ALaterStartRemovesTheCoverTheMomentItWakes) {
  progress().SetInt(SaveKeys::kWarmUp, 1);
  ShowCover();
  EXPECT_EQ(WarmUp_Controll::Warming(engine_), nullptr);
  Frames(15);
  EXPECT_TRUE(AtMenuWithoutCover());
}

TEST_F(WarmUp, AMissingSceneGoesStraightToTheMenuWithOneMessage) {
  Controller()->MapLoad = "Nowhere";
  ShowCover();
  Frames(3);
  EXPECT_TRUE(AtMenuWithoutCover());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'Nowhere'"), std::string::npos) << errors_[0];
  EXPECT_EQ(progress().GetInt(SaveKeys::kWarmUp), 0) << "not done: the next start tries again";
}

TEST_F(WarmUp, AWarmedSceneThatNeverFinishesItEndsAtTheMenuWithOneMessage) {
  engine_.scenes().Register("Bare", [](Engine&) {});
  Controller()->MapLoad = "Bare";
  ShowCover();
  ASSERT_TRUE(Until([&] { return engine_.scenes().activeScene() == "Bare"; }, 2));
  ASSERT_TRUE(Until([&] { return AtMenuWithoutCover(); }, WarmUp_Controll::kClaimSeconds + 1));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("'Bare'"), std::string::npos) << errors_[0];
}

TEST_F(WarmUp, AMenuOpenedDuringTheWarmUpEndsItAndStartsNoOther) {
  ShowCover();
  ASSERT_TRUE(UntilWarming());
  engine_.scenes().LoadScene("Menu");  // as the gameplay scene does when its stage cannot load
  Frames(2);
  ShowCover();  // the new menu's cover wakes too
  Frames(2);
  EXPECT_EQ(WarmUp_Controll::Warming(engine_), nullptr);
  EXPECT_TRUE(AtMenuWithoutCover());
  Frames(40);
  EXPECT_EQ(engine_.scenes().activeScene(), "Menu") << "no second warm-up";
}

TEST_F(WarmUp, OnlyAMachineOfTheLowMemoryClassCountsDown) {
  struct Case {
    int memoryMb;
    bool lowMemory;
  };
  ShowCover();
  ASSERT_TRUE(UntilWarming());
  auto* frameRate = engine_.world().FindObjectOfType<FrameRateManager>();
  auto* inStage = engine_.world().FindObjectOfType<WarmUp_InStage>();
  ASSERT_TRUE(frameRate && inStage);
  // Unreadable memory (0 MB) falls in the low class by the table, but is no reason to quit.
  for (Case c : {Case{0, false}, Case{1024, true}, Case{2999, true}, Case{3000, false}, Case{4096, false}, Case{16384, false}}) {
    frameRate->systemMemorySize = c.memoryMb;
    frameRate->TargetFrameRate = 60;
    frameRate->Quality = 0;
    frameRate->ChangeFrame_OfftCar();
    inStage->StartWarming();
    EXPECT_EQ(inStage->LowSpec_Device, c.lowMemory) << c.memoryMb << " MB";
  }
}

TEST_F(WarmUp, TheLowMemoryCountdownSaysEachLineThenStoresTheWarmUpAndQuits) {
  ShowCover();
  ASSERT_TRUE(UntilWarming());
  auto* frameRate = engine_.world().FindObjectOfType<FrameRateManager>();
  auto* inStage = engine_.world().FindObjectOfType<WarmUp_InStage>();
  ASSERT_TRUE(frameRate && inStage);
  frameRate->systemMemorySize = 2048;  // the low-memory class
  frameRate->ChangeFrame_OfftCar();
  inStage->StartWarming();
  ASSERT_EQ(frameRate->Quality, WarmUp_InStage::kLowSpecQuality);
  // Sample the status line every 0.5 s: each text once, in this order.
  std::vector<std::string> lines;
  for (int i = 0; i < 30 && !inStage->quitRequested; ++i) {
    Frames(5);
    const std::string& now = inStage->_obj3txt->text;
    if (inStage->_obj3txt->gameObject()->activeInHierarchy() && (lines.empty() || lines.back() != now)) lines.push_back(now);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Loading Data Completed...", "Automatically quit the app in 5 second.",
                                             "Automatically quit the app in 4 second..",
                                             "Automatically quit the app in 3 second...",
                                             "Automatically quit the app in 2 second....",
                                             "Automatically quit the app in 1 second....."}));
  EXPECT_EQ(inStage->_obj4txt->text, "Please REOPEN this game after quit automatically");
  EXPECT_EQ(inStage->_obj4txt->color.g, WarmUp_InStage::kReopenColor.g);
  EXPECT_EQ(inStage->_obj3txt->fontSize, WarmUp_InStage::kCountdownFontSize);
  EXPECT_TRUE(inStage->quitRequested);
  EXPECT_EQ(progress().GetInt(SaveKeys::kWarmUp), 1) << "the next start skips the warm-up";
  EXPECT_EQ(engine_.scenes().activeScene(), "Scene_Gameplay") << "quits from where it is";
}

}  // namespace
}  // namespace tw
