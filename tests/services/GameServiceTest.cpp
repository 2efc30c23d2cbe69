// The game service through the real program: finishes of 1A and 1B reach the achievements
// and leaderboards once; a service file that cannot be written keeps the finish in the
// saved progress and the reports arrive on the next start, once. The local service's
// ranking of profiles, and its screens in the menu of the real window code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "services/GameServicePanel.h"
#include "services/LocalGameService.h"
#include "support/OffscreenContext.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::PhaseLine;
using test::RunTrusswork;

const std::string kData = TRUSSWORK_TEST_DIR "/../data";

class GameServiceRun : public ::testing::Test {
 protected:
  test::TempDir temp{"tw-service"};
  fs::path dir = temp.path();

  void Finish(const std::string& stage) {
    auto r = RunTrusswork("--headless --stage " + stage + " --solution " + kData + "/solutions/" + stage +
                          ".json --run --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(PhaseLine(r.out, "run").find("\"result\":\"finish\""), std::string::npos) << r.out;
  }
  /// Opens a stage and leaves, as a player who starts the game again would.
  void StartAgain() {
    auto r = RunTrusswork("--headless --stage 1C --frames 3 --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  /// Achievement steps by role, as the service keeps them.
  std::map<std::string, int> Steps() {
    LocalGameService service(dir.string(), GameServiceConfig::Installed());
    std::map<std::string, int> steps;
    for (const auto& a : service.Achievements()) steps[a.entry.role] = a.steps;
    return steps;
  }
  std::int64_t BestScore(const std::string& role) {
    LocalGameService service(dir.string(), GameServiceConfig::Installed());
    auto rows = service.TopScores(service.config().LeaderboardId(role), 10);
    return rows.empty() ? -1 : rows[0].score;
  }
  int Stored(const std::string& key) {
    KeyValueStore store(dir.string());
    return SavedProgress(&store).GetInt(key);
  }
};

TEST_F(GameServiceRun, FinishesReachTheAchievementsAndBoardsOnce) {
  Finish("1A");
  Finish("1B");
  int stars = Stored("1A") + Stored("1B");
  ASSERT_GT(stars, 0);
  auto steps = Steps();
  EXPECT_EQ(steps["CompleteAllStageInMap1"], 2);
  EXPECT_EQ(steps["CompleteAllStageInAllMap"], 2);
  EXPECT_EQ(steps["CompleteAllStageInMap2"], 0);
  EXPECT_EQ(steps["GetTotalStar15"], stars);  // the star gain once per finish, not twice
  EXPECT_EQ(steps["GetTotalStar45"], stars);
  EXPECT_EQ(BestScore("Map1"), Stored("scoremap1"));
  EXPECT_EQ(BestScore("AllMaps"), Stored("totalscoremap"));
  EXPECT_EQ(Stored("completemap1A"), 1);

  Finish("1A");  // the same finish again: nothing that counts once moves
  EXPECT_EQ(Steps(), steps);
}

TEST_F(GameServiceRun, AServiceThatCannotKeepAFinishGetsItOnTheNextStartOnce) {
  fs::create_directory(dir / "gameservice.db");  // a folder where the service's file goes
  Finish("1A");
  EXPECT_GT(Stored("1A"), 0) << "the finish itself is saved";
  EXPECT_EQ(Stored("completemap1A"), 0) << "not counted until the service confirms it";
  EXPECT_EQ(Stored("servicePendingGetTotalStar15"), Stored("1A"));

  fs::remove(dir / "gameservice.db");
  StartAgain();
  auto steps = Steps();
  EXPECT_EQ(steps["CompleteAllStageInMap1"], 1);
  EXPECT_EQ(steps["GetTotalStar15"], Stored("1A"));
  EXPECT_EQ(Stored("completemap1A"), 1);
  EXPECT_EQ(Stored("servicePendingGetTotalStar15"), 0);

  StartAgain();
  EXPECT_EQ(Steps(), steps);
}

TEST(LocalGameService, RanksTheLocalProfilesAndKeepsEachOnesBest) {
  test::TempDir temp("tw-service-rank");
  const char* pattern = temp.path().c_str();
  GameServiceConfig config = GameServiceConfig::Installed();
  std::string board = config.LeaderboardId("AllMaps");
  const std::pair<const char*, std::int64_t> scores[] = {{"ana", 900}, {"bo", 1500}, {"cy", 900}, {"ana", 400}};
  for (auto [player, score] : scores) {
    LocalGameService service(pattern, config, player);
    bool answered = false;
    service.SignIn([](bool) {});
    service.ReportScore(board, score, [&](bool ok) { answered = ok; });
    service.DeliverAnswers();
    EXPECT_TRUE(answered);
  }
  LocalGameService service(pattern, config, "ana");
  auto rows = service.TopScores(board, 10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].player, "bo");
  EXPECT_EQ(rows[0].rank, 1);
  EXPECT_EQ(rows[1].score, 900);  // ana's best stays; a lower report does not replace it
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[2].rank, 2);  // a tie shares the rank
}

TEST(GameServiceConfig, ABrokenEntryIsNamed) {
  std::string error;
  EXPECT_FALSE(GameServiceConfig::Parse(R"({"achievements": {"X": {"id": "x", "steps": 0}}})", "s.json", error));
  EXPECT_EQ(error, "s.json: field 'achievements.X.steps' must be a whole number from 1 to 100000");
  EXPECT_FALSE(GameServiceConfig::Parse(R"({"leaderboards": {"Map1": {"name": "no id"}}})", "s.json", error));
  EXPECT_EQ(error, "s.json: field 'leaderboards.Map1.id' must be a non-empty text");
  auto installed = GameServiceConfig::Installed();
  EXPECT_EQ(installed.achievements.size(), 13u);
  EXPECT_EQ(installed.leaderboards.size(), 5u);
}

/// The menu in the real window code on the offscreen driver.
TEST(GameServiceScreens, TheMenusAchievementsButtonOpensTheListWithBars) {
  auto context = test::OpenOffscreen(1280, 720);
  ASSERT_TRUE(context);
  test::TempDir temp("tw-service-screen");
  const char* pattern = temp.path().c_str();
  {
    Engine engine;
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = pattern;
    InstallGame(engine, cl);
    engine.GetSystem<KeyValueStore>()->SetInt("language", 1);  // the first-run prompt answered
    engine.GetSystem<KeyValueStore>()->SetInt("WarmUp", 1);    // and the first start's warm-up done
    engine.AddSystem<Window>(engine, context);
    RenderSystem::Options ro;
    ro.msaaSamples = 0;
    ro.present = false;
    engine.AddSystem<RenderSystem>(engine, context, ro);
    ScriptedInput script;
    engine.input().AddSource(&script);
    engine.scenes().LoadSceneImmediate("Menu");
    auto* panel = engine.world().FindObjectOfType<GameServicePanel>();
    ASSERT_NE(panel, nullptr);
    engine.RunFrames(2);
    EXPECT_FALSE(panel->open());
    script.Click(engine.clock().frameCount() + 1, {1280 - 125, 96});
    engine.RunFrames(6);  // the menu draws every second frame
    ASSERT_TRUE(panel->open());
    EXPECT_EQ(panel->Title->text, "Achievements");
    EXPECT_EQ(panel->Footer->text, "0 of 13 unlocked");
    Image frame = Capture::ReadScreen(engine);
    if (const char* keep = std::getenv("TW_KEEP_SHOTS")) Capture::WritePng(frame, std::string(keep) + "/achievements.png");
    Color32 c = frame.GetPixel(640, 720 - 150);  // inside the panel, under its title
    EXPECT_LT(c.r, 70);
    EXPECT_LT(c.b, 90);
    EXPECT_GT(c.b, c.r) << "the dark blue panel";

    panel->Close();
    script.Click(engine.clock().frameCount() + 1, {1280 - 335, 96});
    engine.RunFrames(6);
    ASSERT_TRUE(panel->open());
    EXPECT_EQ(panel->Title->text, "Best scores: All maps");
    EXPECT_EQ(panel->Footer->text, "No score of yours yet: finish a stage.");
    engine.input().RemoveSource(&script);
  }
}

}  // namespace
}  // namespace tw
