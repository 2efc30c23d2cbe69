// Drawing a stage's hint in the game (`--author-hint CODE`): the bridge drawn is kept as the
// stage's solution file, hinge marks included, and the Hint button shows that file as the
// picture; the test run, another stage and a stage that scores itself never reach the file;
// in a player's run none of the authoring set does anything. Real stages, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "construction/BridgeBuilderGUI.h"
#include "construction/SnapControl.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"
#include "screens/CableHintDestroyer.h"
#include "screens/HIntDestroyer.h"
#include "screens/HintBeamDestroy.h"
#include "screens/HintDoNotDestroy.h"
#include "screens/HintPart.h"
#include "screens/HintPicture.h"
#include "screens/HintPrefabs.h"
#include "testrun/TestRunFixture.h"

namespace tw::test {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool SameStroke(const Solution::Stroke& a, const Solution::Stroke& b) {
  return a.kind == b.kind && a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x && a.to.y == b.to.y;
}

class AuthoringMode : public TestRunFixture {
 protected:
  /// Opens `code` for authoring; the solution goes to a file of this test's own.
  void Author(const std::string& code, const std::function<void(StageData&)>& tweak = {}) {
    authorHint_ = code;
    Open(code, tweak);
    file_ = std::string(::testing::TempDir()) + "tw-author-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    std::filesystem::remove(file_);
    if (auto* author = world().FindObjectOfType<HintPrefabs>(true)) author->path = file_;
  }
  void SetUp() override { Author("4A"); }
  void TearDown() override {
    std::filesystem::remove(file_);
    TestRunFixture::TearDown();
  }

  std::optional<Solution> Kept() {
    std::string error;
    auto kept = Solution::Load(file_, error);
    EXPECT_TRUE(kept) << error;
    return kept;
  }
  /// The kept file begins with 4A's shipped strokes, in order, and has `extra` more after them.
  void ExpectKeptStartsWithShipped4A(size_t extra) {
    std::string error;
    auto shipped = Solution::Load(DataFile("solutions/4A.json"), error);
    ASSERT_TRUE(shipped) << error;
    auto kept = Kept();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->beams.size(), shipped->beams.size() + extra);
    for (size_t i = 0; i < shipped->beams.size(); ++i) EXPECT_TRUE(SameStroke(kept->beams[i], shipped->beams[i])) << i;
  }
  GameObject* Picture() { return world().FindIncludingInactive("HintPicture"); }
  void PressHint() {
    world().Find("HintButton")->GetComponent<UiButton>()->Press();
    Frames(1);
  }
  /// A click of the hinge tool on a node.
  void Hinge(Vec2 at) {
    Key(7);
    Drag(at, at);
  }
  SnapControl* NodeAt(Vec2 at) {
    for (auto* node : world().FindObjectsOfType<SnapControl>()) {
      Vec3 p = node->transform().position();
      if (std::abs(p.x - at.x) < 0.1f && std::abs(p.y - at.y) < 0.1f) return node;
    }
    return nullptr;
  }
  /// The picture's sprite positions, as "x,y" of each midpoint.
  std::vector<Vec2> Sprites() {
    std::vector<Vec2> out;
    for (int i = 0; i < Picture()->transform().childCount(); ++i) {
      Vec3 p = Picture()->transform().GetChild(i)->position();
      out.push_back({p.x, p.y});
    }
    return out;
  }

  std::string file_;
};

TEST_F(AuthoringMode, TheDrawnBridgeIsKeptWithItsHingeMarksAndTheHintShowsIt) {
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(file_)) << "opening the stage overwrites nothing";
  Key(1);
  Drag({-4, 0}, {-2, 0});
  Key(2);
  Drag({-4, 0}, {-2, 1});
  Drag({-2, 0}, {-2, 1});
  Hinge({-2, 0});
  Frames(2);
  ASSERT_NE(NodeAt({-2, 0}), nullptr);
  EXPECT_TRUE(NodeAt({-2, 0})->RedOn);
  auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->stage, "4A");
  const Solution::Stroke expected[] = {
      {"road", {-4, 0}, {-2, 0}}, {"steel1", {-4, 0}, {-2, 1}}, {"steel1", {-2, 0}, {-2, 1}}, {"hinge", {-2, 0}, {-2, 0}}};
  ASSERT_EQ(kept->beams.size(), std::size(expected)) << "the hinge tool's own click beam is not written";
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_TRUE(SameStroke(kept->beams[i], expected[i])) << i;
  EXPECT_NE(Slurp(file_).find("\"at\""), std::string::npos) << "a hinge mark is written as the hinge tool's click";
  // Every drawn part carries its hint part; the marked node carries the hinge's.
  EXPECT_EQ(world().FindObjectsOfType<HintBeamDestroy>().size(), 3u);
  EXPECT_NE(NodeAt({-2, 0})->gameObject()->GetComponent<CableHintDestroyer>(), nullptr);

  // Hint shows the file: a bar on each beam and a dot on the marked node.
  PressHint();
  ASSERT_EQ(Picture()->transform().childCount(), 4);
  EXPECT_TRUE(Picture()->activeInHierarchy());
  Vec2 dot = Sprites()[3];
  EXPECT_FLOAT_EQ(dot.x, -2);
  EXPECT_FLOAT_EQ(dot.y, 0);

  // The second click takes the mark off again, in the file and in the picture.
  Hinge({-2, 0});
  Frames(2);
  EXPECT_FALSE(NodeAt({-2, 0})->RedOn);
  kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->beams.size(), 3u);
  EXPECT_EQ(Picture()->transform().childCount(), 3);
}

TEST_F(AuthoringMode, TheTestRunNeverReachesTheFile) {
  // The drawbridge: its rams push the leaves up by most of a metre in the run.
  BuildSolution(DataFile("solutions/4A.json"));
  Frames(2);
  ExpectKeptStartsWithShipped4A(0);
  EXPECT_EQ(world().FindObjectsOfType<HIntDestroyer>().size(), 2u) << "the two rams";
  std::string before = Slurp(file_);

  StartRun();
  Seconds(6);
  bool moved = false;
  for (auto* beam : setup().GetAllBeams())
    if (beam->Hydraulic && beam->_pointEnd && std::abs(beam->_pointEnd->transform().position().y) > 0.5f) moved = true;
  EXPECT_TRUE(moved) << "the rams lifted the leaves (else this test shows nothing)";
  EXPECT_EQ(Slurp(file_), before) << "written during the run";
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(90);
  EXPECT_EQ(Slurp(file_), before) << "written when building resumed";
}

TEST_F(AuthoringMode, OnlyTheAuthoredStageIsWritten) {
  std::string shipped1B = Slurp(DataFile("solutions/1B.json"));
  std::string error;
  auto stage1B = StageFile::Load(StageFile::PathFor(GameDataDir(), "1B"), error);
  ASSERT_TRUE(stage1B) << error;
  auto* loader = world().FindObjectOfType<LevelLoad>();
  setup_ = loader->LoadStage(*stage1B);
  ASSERT_NE(setup_, nullptr);
  Frames(3);
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Frames(2);
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(file_)) << "another stage's bridge went into the authored stage's file";
  EXPECT_EQ(Slurp(DataFile("solutions/1B.json")), shipped1B);
  EXPECT_TRUE(world().FindObjectsOfType<HintPart>().empty());

  // Back on the authored stage, the session draws again, from its opening bridge on.
  auto stage4A = StageFile::Load(StageFile::PathFor(GameDataDir(), "4A"), error);
  ASSERT_TRUE(stage4A) << error;
  setup_ = loader->LoadStage(*stage4A);
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(file_));
  Key(1);
  Drag({-4, 0}, {-2, 0});
  Frames(2);
  auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->beams.size(), 1u);
}

TEST_F(AuthoringMode, TheKeptHintDrawnAtTheStartIsTheStartingPoint) {
  // The program draws the stage's kept hint first (as the window does for --author-hint).
  HintDoNotDestroy::SetLoading(true);
  BuildSolution(DataFile("solutions/4A.json"));
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(file_)) << "written while the kept hint was being drawn";
  HintDoNotDestroy::SetLoading(false);
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(file_)) << "the kept hint itself is no change";
  // The designer's change is made to the whole kept bridge.
  Hinge({2, 1});
  Frames(2);
  ExpectKeptStartsWithShipped4A(1);
  auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(SameStroke(kept->beams.back(), {"hinge", {2, 1}, {2, 1}}));
}

TEST_F(AuthoringMode, TheHelpStripSaysWhereTheBridgeGoesUntilClosed) {
  GameObject* help = world().Find("HintAuthoringHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->activeInHierarchy());
  auto* text = help->transform().Find("Text")->gameObject()->GetComponent<UiText>();
  EXPECT_NE(text->text.find("data/solutions/4A.json"), std::string::npos) << text->text;
  world().Find("HintAuthoringClose")->GetComponent<UiButton>()->Press();
  Frames(1);
  EXPECT_EQ(world().Find("HintAuthoringHelp"), nullptr);
}

TEST_F(AuthoringMode, AStageThatScoresItselfIsNotAuthored) {
  Author("4A", [](StageData& s) {
    s.AutoScore = true;
    s.InputScore = 5000;
  });
  Frames(2);
  EXPECT_FALSE(world().FindIncludingInactive("HintPrefabs")->activeSelf());
  size_t painted = Picture()->transform().childCount();
  Key(1);
  Drag({-4, 0}, {-2, 0});
  PressHint();
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_EQ(static_cast<size_t>(Picture()->transform().childCount()), painted) << "MoveChild did nothing";
}

// A player's run: the set is there but does nothing, and loads nothing.
TEST_F(AuthoringMode, APlayersRunHasNoAuthoring) {
  authorHint_.clear();
  Open("4A");
  std::string shipped = Slurp(DataFile("solutions/4A.json"));
  EXPECT_FALSE(HintDoNotDestroy::HintDont);
  GameObject* holder = world().FindIncludingInactive("HintPrefabs");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(world().Find("HintAuthoringHelp"), nullptr);
  std::vector<Vec2> painted = Sprites();
  ASSERT_FALSE(painted.empty());
  Key(1);
  Drag({-4, 0}, {-2, 0});
  Drag({-2, 0}, {0, 0});
  Hinge({-2, 0});
  ASSERT_TRUE(NodeAt({-2, 0})->RedOn);
  PressHint();
  Frames(3);
  EXPECT_TRUE(world().FindObjectsOfType<HintPart>(true).empty());
  std::vector<Vec2> after = Sprites();
  ASSERT_EQ(after.size(), painted.size()) << "the picture is still the shipped solution";
  for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].x == painted[i].x && after[i].y == painted[i].y) << i;
  EXPECT_EQ(Slurp(DataFile("solutions/4A.json")), shipped);
  EXPECT_EQ(engine().scenes().activeScene(), "Scene_Gameplay");
  EXPECT_EQ(world().FindObjectsOfType<LevelLoad>().size(), 1u) << "no second scene";
}

}  // namespace
}  // namespace tw::test
