// Loading stages behind the loading screen, in the gameplay scene of a headless engine:
// names and codes by index, the bar on real time, one load at a time, swaps that leave
// nothing of the old stage, and loads that cannot finish returning to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "construction/BridgeBeam.h"
#include "construction/SnapControl.h"
#include "platform/log/Log.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/GameData.h"
#include "progress/LoadBackgroundSet.h"
#include "progress/SavedProgress.h"
#include "progress/ScoreManager.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Stage loads are driven frame by frame in a headless gameplay scene, and the loading screen, the
// world's objects and the log are checked along the way. A request to LevelLoad only starts a
// load; the swap and the rising bar happen over later frames, so tests run frames until isLoading
// turns false before they look at the result or ask for another stage. Covers are also built by
// hand to test the apology notice and the early cover. The parameterised fixture at the end
// arranges broken stage lists and follows each failure from the message on screen to the menu.
class StageLoading : public test::StageFixture {
 protected:
  LevelLoad& loader() { return *world().FindObjectOfType<LevelLoad>(); }
  /// Frames until the running load has hidden its screen (at most `seconds`).
  void UntilLoaded(double seconds = 4) {
    // The limit counts simulated frame time, not the test's own running time. The default of 4 s
    // leaves room over a normal load of about 2.8 s.
    for (double t = 0; loader().isLoading() && t < seconds; t += kFrame) Frames(1);
    ASSERT_FALSE(loader().isLoading());
  }
  std::string Percent() { return loader().progressText->text; }
  float Bar() { return loader().progressSlider->value(); }
  // Looks at root objects only and compares whole names, so a stage left behind or loaded twice
  // shows up as a wrong count.
  int Count(const std::string& name) {
    int n = 0;
    for (GameObject* root : world().Roots()) n += root->name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(StageLoading, EachIndexGetsItsNameAndCodeAndNextFollowsTheIndex) {
  loader().LoadLevelWithPrefabs(1);
  EXPECT_TRUE(loader().loadingScreen->activeSelf());
  UntilLoaded();
  EXPECT_EQ(loader().MapLoad, "1B");
  EXPECT_EQ(loader().currentLevelIndex, 1);
  // Indices start at 0 but landscape names start at 1, so index 1 is 1B and Level_2.
  EXPECT_EQ(Count("Active_Landscape_Level_2"), 1);
  EXPECT_FALSE(loader().loadingScreen->activeSelf());
  EXPECT_EQ(world().FindObjectOfType<ScoreManager>()->SceneName, "1B");
  loader().LoadNextLevel();
  UntilLoaded();
  EXPECT_EQ(loader().MapLoad, "1C");
  loader().ReloadCurrentLevel();
  UntilLoaded();
  EXPECT_EQ(loader().MapLoad, "1C");
  // Next after the last installed stage wraps to the first; so does any index outside the list.
  loader().LoadLevelWithPrefabs(loader().templates.count() - 1);
  UntilLoaded();
  loader().LoadNextLevel();
  UntilLoaded();
  EXPECT_EQ(loader().MapLoad, "1A");
  EXPECT_EQ(Count("Active_Landscape_Level_1"), 1);
  // One index below the list and one beyond it; both end at stage 0.
  for (int index : {-1, 500}) {
    loader().LoadLevelWithPrefabs(index);
    UntilLoaded();
    EXPECT_EQ(loader().currentLevelIndex, 0) << index;
  }
}

TEST_F(StageLoading, TheBarRisesOnRealTimeEvenWhileTheGameIsPaused) {
  // With the time scale at 0, scaled time stands still, so a bar that used it would never fill.
  engine().clock().set_timeScale(0);
  loader().LoadLevelWithPrefabs(0);
  EXPECT_EQ(Percent(), "0%");
  std::vector<float> bars;
  std::vector<std::string> labels;
  while (loader().isLoading()) {
    Frames(1);
    bars.push_back(Bar());
    labels.push_back(Percent());
    // A load takes about 168 frames, so 400 stops a stuck one from looping for ever.
    ASSERT_LT(bars.size(), 400u);
  }
  // Equal neighbours pass, which the frames before the filling and at 100% need.
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end())) << "never moves back";
  EXPECT_FLOAT_EQ(bars.back(), 1);
  EXPECT_EQ(labels.back(), "100%");
  // From 0% to 100% there are 101 labels, so more than 100 means that none was skipped. The
  // filling lasts 2.5 s × 60 = 150 frames, or about 0.67% a frame, which is fine enough to touch
  // every whole number.
  EXPECT_GT(std::set<std::string>(labels.begin(), labels.end()).size(), 100u) << "whole-number steps";
  // 0.2 s, one frame, 2.5 s of filling and 0.1 s at 100%, at 60 frames a second.
  EXPECT_NEAR(static_cast<double>(bars.size()) * kFrame, 2.8, 0.1);
}

TEST_F(StageLoading, HalvesOfThePercentageRoundToTheEvenNeighbour) {
  // The old landscape is remembered because its replacement marks the moment the filling starts.
  // Frames run before that would shift the percentages below.
  GameObject* old = loader().activeLandscape();
  loader().LoadLevelWithPrefabs(0);
  while (loader().activeLandscape() == old || !loader().activeLandscape()) Frames(1);  // the filling starts now
  EXPECT_EQ(Percent(), "0%");
  // Frames whose real lengths land exactly on 12.5 %, 37.5 % and 62.5 % of the 2.5 s.
  for (auto [seconds, label] : {std::pair{0.3125, "12%"}, std::pair{0.625, "38%"}, std::pair{0.625, "62%"}}) {
    engine().RunFrames(1, seconds);
    EXPECT_EQ(Percent(), label);
  }
}

TEST_F(StageLoading, ASecondRequestWhileLoadingIsIgnored) {
  loader().LoadLevelWithPrefabs(1);
  // Five frames are about 0.08 s, so the first load is still in its opening 0.2 s when the others
  // are asked for.
  Frames(5);
  loader().LoadLevelWithPrefabs(2);
  loader().ReloadCurrentLevel();
  UntilLoaded();
  EXPECT_EQ(loader().MapLoad, "1B");
  // The sum catches both a swap to the wrong stage and two stages standing side by side.
  EXPECT_EQ(Count("Active_Landscape_Level_2") + Count("Active_Landscape_Level_3"), 1);
}

TEST_F(StageLoading, ASwapLeavesNoObjectOfTheOldStage) {
  Key(2);
  Drag({-7, 0}, {-5, 0});
  Drag({-5, 0}, {-3, 0});
  ASSERT_EQ(BeamCount(), 2);
  size_t withBeams = world().objectCount();
  loader().ReloadCurrentLevel();
  UntilLoaded();
  // The baseline comes from a reloaded 1A without beams, so the later comparison is between two
  // copies that both came through the loader.
  size_t fresh = world().objectCount();
  EXPECT_LT(fresh, withBeams) << "the beams went with the old copy";
  EXPECT_EQ(world().FindObjectsOfType<BridgeBeam>(true).size(), 0u);
  int nodes = static_cast<int>(world().FindObjectsOfType<SnapControl>(true).size());

  // Going through another stage makes the loader remove 1A and build it again; anything forgotten
  // by either swap would raise the object count.
  loader().LoadNextLevel();
  UntilLoaded();
  loader().LoadLevelWithPrefabs(0);
  UntilLoaded();
  EXPECT_EQ(world().objectCount(), fresh) << "1A → 1B → 1A leaves exactly the objects of one 1A";
  EXPECT_EQ(static_cast<int>(world().FindObjectsOfType<SnapControl>(true).size()), nodes);
  EXPECT_EQ(Count("Active_Landscape_Level_1"), 1);
  EXPECT_EQ(Count("Active_Landscape_Level_2"), 0);
  EXPECT_EQ(Count("BridgeBeamsContainer"), 1);
}

TEST_F(StageLoading, TheCoverShowsTheApologyWhileTheStoredSorryIsOne) {
  auto* background = loader().loadingScreen->GetComponent<LoadBackgroundSet>();
  ASSERT_NE(background, nullptr);
  // Shown, hidden, then shown again on the same cover, so a notice that could only be switched one
  // way would fail.
  for (int sorry : {1, 0, 1}) {
    SavedProgress::Of(engine()).SetInt(SaveKeys::kSorry, sorry);
    loader().LoadLevelWithPrefabs(1);
    Frames(2);
    EXPECT_EQ(background->Apologize->activeSelf(), sorry == 1) << sorry;
    EXPECT_EQ(background->NameMap, "B");
    EXPECT_EQ(background->NumberMap, 2);
    // Without this wait the next round's request would be ignored as a second load.
    UntilLoaded();
  }
}

/// One row of the notice's rule: the stored "sorry", the scene the game comes from, the kind
/// of cover, and whether the notice ends shown, hidden or as it was (-1).
struct NoticeRow {
  int sorry;
  const char* previousLevel;
  bool isMainMenu;
  bool early;
  int shown;
};

TEST_F(StageLoading, TheApologyFollowsItsRuleForEveryKindOfCover) {
  // With "sorry" at 1, the scene the game comes from picks the flag that matters. From the menu,
  // an early cover leaves the notice alone and isMainMenu changes nothing; from the gameplay
  // scene, a main-menu cover leaves it alone and Early changes nothing. In the other cases it is
  // shown. A stored value other than 1 hides it, as the rows with 0 and 2 say.
  const NoticeRow rows[] = {
      {1, "Menu", false, false, 1},           {1, "Menu", true, false, 1},
      {1, "Menu", false, true, -1},           {1, "Menu", true, true, -1},
      {1, "Scene_Gameplay", false, false, 1}, {1, "Scene_Gameplay", false, true, 1},
      {1, "Scene_Gameplay", true, false, -1}, {1, "Scene_Gameplay", true, true, -1},
      {1, "", false, false, 1},               {1, "", true, true, -1},
      {0, "Menu", false, false, 0},           {0, "Scene_Gameplay", true, true, 0},
      {2, "Menu", false, false, 0},
  };
  GameObject* cover = world().CreateObject("Cover");
  auto* background = cover->AddComponent<LoadBackgroundSet>();
  GameObject* notice = world().CreateObject("Notice", &cover->transform());
  background->Apologize.Reset(notice);
  // PreviousLevel is static and outlives the fixture, so it is put back at the end for the tests
  // that follow.
  std::string before = LoadBackgroundSet::PreviousLevel;
  for (const NoticeRow& row : rows) {
    SavedProgress::Of(engine()).SetInt(SaveKeys::kSorry, row.sorry);
    LoadBackgroundSet::PreviousLevel = row.previousLevel;
    background->isMainMenu = row.isMainMenu;
    background->Early = row.early;
    // Both starting states are needed to tell "as it was" from a fixed result. In the row {1,
    // "Menu", false, true, -1} a hidden notice must stay hidden and a shown one must stay shown.
    for (bool was : {false, true}) {
      notice->SetActive(was);
      background->Show("1B");
      bool expected = row.shown < 0 ? was : row.shown == 1;
      EXPECT_EQ(notice->activeSelf(), expected) << "sorry " << row.sorry << " from '" << row.previousLevel << "' menu "
                                                << row.isMainMenu << " early " << row.early << " was " << was;
    }
  }
  LoadBackgroundSet::PreviousLevel = before;
}

TEST_F(StageLoading, AnEarlyCoverShowsTheStageJustPlayedOrTheFirstFromTheMenuAndGoesAfterItsTime) {
  loader().LoadLevelWithPrefabs(1);  // 1B is the stage just played
  UntilLoaded();
  std::string before = LoadBackgroundSet::PreviousLevel;
  for (const char* previous : {"Scene_Gameplay", "Menu"}) {
    LoadBackgroundSet::PreviousLevel = previous;
    // The cover hangs under a parent of its own because it is the parent, ParentsObj, that goes
    // inactive when the time is up.
    GameObject* parents = world().CreateObject("EarlyCover");
    GameObject* cover = world().CreateObject("Cover", &parents->transform());
    cover->SetActive(false);  // authored: made with its fields, woken by showing it
    auto* background = cover->AddComponent<LoadBackgroundSet>();
    background->Early = true;
    // Distinct ids let the sprite reveal which entry was picked: 102 is entry 1, for 1B, and 101
    // is entry 0, the first stage.
    background->img = {101, 102, 103, 104, 105, 106, 107, 108};
    background->BaseImage.Reset(UiFactory::CreateImage(cover->transform(), "Picture", {0, 0}, {100, 100}, {1, 1, 1, 1}));
    background->ParentsObj.Reset(parents);
    cover->SetActive(true);
    Frames(1);
    EXPECT_EQ(background->BaseImage->spriteTextureId, std::string(previous) == "Menu" ? 101 : 102) << previous;
    EXPECT_EQ(background->LevelNameLast, "1B");
    // With the frame already run this stops a little under 0.2 s short of the limit, and the next
    // 0.4 s carry it past. The margins absorb the frames lost when the casts round down.
    Frames(static_cast<int>((LoadBackgroundSet::kEarlySeconds - 0.2) / kFrame));
    EXPECT_TRUE(parents->activeSelf()) << "still up just before its time";
    Frames(static_cast<int>(0.4 / kFrame));
    EXPECT_FALSE(parents->activeSelf()) << "gone 3.9 s after it was made";
    // Removed at once, so the next round starts without this cover.
    world().DestroyImmediate(parents);
  }
  LoadBackgroundSet::PreviousLevel = before;
}

// One way for a load to fail. `arrange` spoils the loader's list, using the temporary folder if it
// needs files, and `message` is a part of the text expected both on the screen and in the log.
// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadLoad {
  const char* name;
  std::function<void(LevelLoad&, const fs::path&)> arrange;
  int index;
  const char* message;
};

// Inherits the helpers but not the tests of StageLoading, which run once under their own fixture.
class StageLoadingFailure : public StageLoading, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(StageLoadingFailure, ShowsOneErrorOnTheScreenAndReturnsToTheMenu) {
  fs::path dir = fs::temp_directory_path() / ("tw-badload-" + std::to_string(::getpid()));
  // The arrangements write into "stages" and do not create it themselves.
  fs::create_directories(dir / "stages");
  GetParam().arrange(loader(), dir);
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  loader().LoadLevelWithPrefabs(GetParam().index);
  // One second of frames must be long enough for the load to fail and short enough that the error
  // is still on the screen.
  for (int i = 0; i < 60; ++i) Frames(1);
  ASSERT_TRUE(loader().errorText->gameObject()->activeSelf());
  EXPECT_NE(loader().errorText->text.find(GetParam().message), std::string::npos) << loader().errorText->text;
  EXPECT_FALSE(loader().progressSlider->gameObject()->activeSelf());
  // Counted on top of the second already run, so the error's time has surely passed. From here on
  // the checks use the engine and the log, since the scene that held the loader has been left.
  Frames(static_cast<int>(LevelLoad::kErrorSeconds / kFrame) + 2);
  Log::SetSink(std::move(previous));
  EXPECT_EQ(engine().scenes().activeScene(), "Menu");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageLoadingFailure,
    ::testing::Values(
        BadLoad{"EmptyList", [](LevelLoad& l, const fs::path&) { l.templates = StageList(); }, 0,
                "No stages are installed."},
        BadLoad{"MissingFile",
                [](LevelLoad& l, const fs::path& dir) {
                  // 2B sits at index 9, so index 8 is a gap inside the list and not an index
                  // beyond its end, which would wrap to the first stage.
                  std::ofstream(dir / "stages" / "2B.json") << "{}";
                  l.templates = StageList();
                  l.templates.AddDataFolder(dir.string());  // the list reaches 2B; 2A has no file
                },
                8, "2A.json: cannot be read: stage 2A is not installed."},
        BadLoad{"AnotherStagesCode",
                [](LevelLoad& l, const fs::path& dir) {
                  // Copying a real stage makes its code the thing that is wrong, so the load gets
                  // as far as comparing it. 2C is index 8 + 2 = 10.
                  std::ifstream in(GameDataDir() + "/stages/1C.json");
                  std::ofstream(dir / "stages" / "2C.json") << in.rdbuf();  // a copy that says "1C"
                  l.templates = StageList();  // the shipped 2C would come first
                  l.templates.AddDataFolder(dir.string());
                },
                10, "2C.json: field 'code' is \"1C\""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tw
