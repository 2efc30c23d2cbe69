// Scoring and stars at the finish, on a real stage: the rating by cost, the saved best,
// the star gains and the first-three-star flag, and the map and all-maps sums.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "progress/ScoreManager.h"
#include "progress/TotalScoreMap.h"
#include "services/Analytics.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class Scoring : public test::StageFixture {
 protected:
  void SetUp() override {
    Open("1A", [](StageData& s) {
      s.AutoScore = true;
      s.InputScore = 2000;  // budget 2900, two stars to 2100, three stars to 1892.6
    });
    setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  }
  ScoreManager& manager() { return *world().FindObjectOfType<ScoreManager>(); }
  TotalScoreMap& total() { return *world().FindObjectOfType<TotalScoreMap>(); }
  SavedProgress progress() { return SavedProgress::Of(engine()); }

  /// A finish of a bridge costing `cost`: the live rating, then the finish panel opening.
  void FinishAt(float cost) {
    setup().FinalCost = cost;
    setup().MouseRelease();
    Frames(1);
    manager().FinishStarDisp();
    total().Initilize();
  }
};

TEST_F(Scoring, TheCostGivesStarsAndScoreAtTheLimits) {
  struct Case {
    float cost;
    int stars, score;
  };
  for (Case c : {Case{1892, 3, 504}, Case{1893, 2, 503}, Case{2100, 2, 400}, Case{2101, 1, 399}, Case{2900, 1, 0}}) {
    setup().FinalCost = c.cost;
    setup().MouseRelease();
    Frames(1);
    EXPECT_EQ(manager().CurrentStar, c.stars) << c.cost;
    EXPECT_EQ(setup().ScoreDisp, c.score) << c.cost;
  }
}

TEST_F(Scoring, ABetterFinishIsSavedAndAWorseOneKeepsIt) {
  GameObject* text = UiFactory::CreateText(world().CreateObject("Panel")->transform(), "PreviousScoreText", "", {0, 0},
                                           {400, 40})->gameObject();
  FinishAt(2000);  // 2 stars, 450
  EXPECT_EQ(manager().NilaiPenambahanStar, 2);
  EXPECT_FALSE(manager().Increase3StarCount);
  EXPECT_EQ(progress().Stars("1A"), 2);
  EXPECT_EQ(progress().Score("1A"), 450);
  EXPECT_EQ(text->GetComponent<UiText>()->text, "Previous Score : 0");

  FinishAt(1800);  // 3 stars, 550: gains 1, the first three-star result
  EXPECT_EQ(total().PenambahanStar, 1);
  EXPECT_TRUE(total().Incr3StarCount);
  EXPECT_EQ(progress().Stars("1A"), 3);
  EXPECT_EQ(progress().GetInt(SaveKeys::ThreeStar("1A")), 1);
  EXPECT_EQ(progress().Score("1A"), 550);

  FinishAt(2500);  // 1 star, 200: nothing is lowered, no gain
  EXPECT_EQ(total().PenambahanStar, 0);
  EXPECT_FALSE(total().Incr3StarCount);
  EXPECT_EQ(progress().Stars("1A"), 3);
  EXPECT_EQ(progress().Score("1A"), 550);
  EXPECT_EQ(text->GetComponent<UiText>()->text, "Previous Score : 550");
  EXPECT_EQ(progress().GetInt(SaveKeys::kTutorial), 1);

  FinishAt(1800);  // equal score: stays, still no gain
  EXPECT_EQ(progress().Score("1A"), 550);
  EXPECT_EQ(total().PenambahanStar, 0);
}

TEST_F(Scoring, MapSumsAreTheirOwnAndTheTotalCountsEveryMap) {
  progress().SetInt(SaveKeys::Score("1B"), 100);
  progress().SetInt(SaveKeys::ScoreMap(1), 100);
  progress().SetInt(SaveKeys::Score("12B"), 70);
  FinishAt(2000);  // 1A: 450
  EXPECT_EQ(progress().ScoreMap(1), 550);
  manager().InitializeLevelData("12C");
  FinishAt(2100);  // 12C: 400
  EXPECT_EQ(progress().Score("12C"), 400);
  EXPECT_EQ(progress().ScoreMap(12), 470);
  EXPECT_EQ(progress().ScoreMap(1), 550) << "map 12's stages never count toward map 1";
  EXPECT_EQ(progress().GetInt(SaveKeys::kTotalScoreMap), 550 + 470);
}

/// A back end that says it cannot be used, from a thread of its own, and counts what it is sent.
class OfflineAnalytics : public Analytics {
 public:
  int events = 0;
  std::thread answer;
  ~OfflineAnalytics() override {
    if (answer.joinable()) answer.join();
  }
  void CheckReadiness(ReadinessAnswer reply) override {
    if (answer.joinable()) answer.join();
    answer = std::thread([reply] { reply(false, "Offline"); });
  }
  void LogEvent(const std::string&, const std::string&, const Params&) override { ++events; }
};

TEST(ScoringOffline, AnAnalyticsServiceThatIsNotReadyOnlySuppressesTheEvents) {
  auto dir = std::filesystem::temp_directory_path() / ("tw-offline-" + std::to_string(::getpid()));
  {
    Engine engine;
    auto* offline = engine.AddSystem<OfflineAnalytics>();  // first, so the game finds it
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir.string();
    InstallGame(engine, cl);
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
    engine.scenes().LoadSceneImmediate("Scene_Gameplay");
    ASSERT_TRUE(engine.world().FindObjectOfType<LevelLoad>()->LoadStageIndex(0));
    offline->answer.join();
    engine.RunFrames(3);
    auto* manager = engine.world().FindObjectOfType<ScoreManager>();
    EXPECT_FALSE(manager->analyticsReady());
    manager->FinishStarDisp();
    engine.world().FindObjectOfType<TotalScoreMap>()->Initilize();
    Log::SetSink(std::move(previous));
    EXPECT_EQ(offline->events, 0);
    EXPECT_EQ(SavedProgress::Of(engine).Stars("1A"), manager->CurrentStar) << "saving never waits for analytics";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Analytics is not usable: Offline");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw
