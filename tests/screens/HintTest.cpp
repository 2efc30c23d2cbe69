// The hint: its picture is the stage's shipped solution as pulsing sprites over the grid,
// shown by the building screen's toggle only while building; a stage without a solution says
// so; the failed screen's Show hint returns to building with the hint on; the reminder on the
// failed screen after falls 2, 5, 8. Real stages, headless, through the game's own screens.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/Alternatif_CanvasDisp.h"
#include "app/CommandLine.h"
#include "screens/HintFailed.h"
#include "screens/HintPicture.h"
#include "screens/HintRemind.h"
#include "screens/SingleBarHint.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "testrun/TestRunFixture.h"

namespace tw::test {
namespace {

class Hint : public TestRunFixture {
 protected:
  void SetUp() override { Open("1A"); }

  GameObject* Picture() { return world().FindIncludingInactive("HintPicture"); }
  SingleBarHint* Toggle() { return world().FindObjectOfType<SingleBarHint>(true); }
  void PressHint() {
    world().Find("HintButton")->GetComponent<UiButton>()->Press();
    Frames(1);
  }
  bool Shown(const char* name) {
    GameObject* o = world().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  /// The picture is on screen: the toggle shows it and its sprites are not stepped aside.
  bool PictureShown() {
    GameObject* p = Picture();
    return p && p->activeInHierarchy() && p->transform().childCount() > 0 &&
           p->transform().GetChild(0)->gameObject()->activeInHierarchy();
  }
  Alternatif_CanvasDisp* Screens() { return world().Find(Names::kDCanvasDisp)->GetComponent<Alternatif_CanvasDisp>(); }
  GameObject* FailedPanel() { return ChildAt(world().Find(Names::kDCanvasDisp), 1); }
  /// A run without a bridge: Play, Run and the gas held until the failed screen opens.
  bool Fall() {
    StartRun();
    GasDown();
    for (int i = 0; i < 20 * 60 && !FailedPanel()->activeSelf(); ++i) Steps(1);
    GasUp();
    return FailedPanel()->activeSelf();
  }
};

TEST_F(Hint, TheSpritesLieOnTheShippedSolutionsBeams) {
  for (const char* code : {"1A", "1B", "1C", "1D", "4A", "4B"}) {
    SCOPED_TRACE(code);
    Open(code);
    std::string error;
    auto bridge = Solution::Load(DataFile(std::string("solutions/") + code + ".json"), error);
    ASSERT_TRUE(bridge) << error;
    Transform& picture = Picture()->transform();
    ASSERT_EQ(picture.childCount(), static_cast<int>(bridge->beams.size()));
    for (int i = 0; i < picture.childCount(); ++i) {
      const auto& beam = bridge->beams[i];
      Transform& part = *picture.GetChild(i);
      Vec3 at = part.position();
      EXPECT_NEAR(at.x, (beam.from.x + beam.to.x) / 2, 1e-4f) << i;
      EXPECT_NEAR(at.y, (beam.from.y + beam.to.y) / 2, 1e-4f) << i;
      EXPECT_LT(at.z, 0) << "in front of the building plane, toward the camera";
      auto* sprite = part.gameObject()->GetComponent<SpriteRenderer>();
      Vec2 d = beam.to - beam.from;
      float length = std::sqrt(d.x * d.x + d.y * d.y);
      if (length < 1e-3f) continue;  // a hinge mark: a dot on its node
      // Both ends of the sprite's long axis reach the beam's joint points.
      Quat q = part.rotation();
      Vec3 half = q * Vec3{sprite->size.x * 0.5f, 0, 0};
      EXPECT_NEAR(std::abs(half.x * d.x + half.y * d.y) / length, sprite->size.x * 0.5f, 1e-3f) << i << " along the beam";
      EXPECT_NEAR(half.x * d.y - half.y * d.x, 0, 1e-3f) << i << " not across it";
      EXPECT_GE(sprite->size.x, length) << i;
    }
  }
}

TEST_F(Hint, TheToggleShowsThePictureOnlyWhileBuilding) {
  Frames(2);
  EXPECT_FALSE(PictureShown()) << "a stage opens with the hint off";
  EXPECT_FALSE(Shown("On"));
  PressHint();
  EXPECT_TRUE(PictureShown());
  EXPECT_TRUE(Toggle()->Active);
  EXPECT_FALSE(Shown("NoHint"));

  // The pulse: every sprite between 100/255 and 175/255 opacity, moving with game time.
  auto* sprite = Picture()->transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    float a = sprite->color.a * 255;
    EXPECT_GE(a, 100 - 0.01f);
    EXPECT_LE(a, 175 + 0.01f);
    seen.insert(static_cast<int>(a));
  }
  EXPECT_GT(seen.size(), 5u) << "it pulses";

  Play();
  Frames(2);
  EXPECT_FALSE(PictureShown()) << "the test run shows the bridge being tested, not the hint";
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(2);
  EXPECT_TRUE(PictureShown()) << "back in building, the toggle still on";
  PressHint();
  EXPECT_FALSE(PictureShown());
  EXPECT_FALSE(Toggle()->Active);
}

TEST_F(Hint, AStageWithoutASolutionSaysSo) {
  Open("1A", [](StageData& s) { s.code = "16H"; });  // a stage code no solution is shipped for
  Frames(2);
  EXPECT_EQ(Picture()->transform().childCount(), 0);
  EXPECT_FALSE(Shown("NoHint"));
  PressHint();
  EXPECT_TRUE(Toggle()->Active) << "the toggle still flips";
  EXPECT_TRUE(Shown("On"));
  EXPECT_TRUE(Shown("NoHint"));
  Play();
  Frames(2);
  EXPECT_FALSE(Shown("NoHint")) << "only while building";
}

TEST_F(Hint, OpeningAnotherStageSwitchesTheHintOffAndPaintsItsPicture) {
  PressHint();
  ASSERT_TRUE(PictureShown());
  world().FindObjectOfType<LevelLoad>()->LoadStageIndex(1);  // 1B
  Frames(2);
  EXPECT_FALSE(Toggle()->Active);
  EXPECT_FALSE(Shown("HintPicture"));
  EXPECT_EQ(world().FindObjectOfType<HintPicture>()->stageCode, "1B");
  PressHint();
  EXPECT_TRUE(PictureShown());
}

TEST_F(Hint, TheFailedScreensShowHintReturnsToBuildingWithTheHintOn) {
  ASSERT_TRUE(Fall());
  world().Find("FailedHintButton")->GetComponent<UiButton>()->Press();
  Frames(30);
  EXPECT_FALSE(setup().OnOff2) << "back in building";
  EXPECT_FALSE(FailedPanel()->activeSelf());
  EXPECT_TRUE(PictureShown());
  // Asked again with the hint already on, it stays on.
  ASSERT_TRUE(Fall());
  world().Find("FailedHintButton")->GetComponent<UiButton>()->Press();
  Frames(30);
  EXPECT_TRUE(PictureShown());
}

TEST_F(Hint, TheFailedScreensHintGivesUpWhenTheButtonNeverComes) {
  world().DestroyImmediate(world().Find("HintButton"));
  auto* hint = world().FindObjectOfType<HintFailed>();
  hint->HintTarget.Reset(nullptr);
  hint->patience = 0.5f;
  hint->CallHint();
  hint->CallHint();  // a second press does not start a second wait
  Frames(2);
  EXPECT_EQ(hint->waiting, 1);
  Frames(40);
  EXPECT_EQ(hint->waiting, 0) << "no routine left running for good";
}

TEST_F(Hint, TheReminderShowsAfterFallsTwoFiveAndEightForThreeSeconds) {
  GameObject* remind = world().FindIncludingInactive("HintRemind");
  auto* reminder = remind->GetComponent<HintRemind>();
  const bool expected[] = {false, true, false, false, true, false, false, true};  // falls 1 … 8
  for (int fall = 1; fall <= 8; ++fall) {
    SCOPED_TRACE("fall " + std::to_string(fall));
    ASSERT_TRUE(Fall());
    Frames(1);
    bool shown = reminder->Child1->gameObject()->activeInHierarchy();
    EXPECT_EQ(shown, expected[fall - 1]);
    if (shown) {
      EXPECT_TRUE(reminder->Child2->gameObject()->activeInHierarchy());
      Frames(170);  // under 3 s: still fully there
      EXPECT_FALSE(reminder->FadeOut);
      EXPECT_FLOAT_EQ(reminder->Child1->color.a, 1);
      Frames(20);  // past 3 s: fading
      EXPECT_TRUE(reminder->FadeOut);
      EXPECT_LT(reminder->Child1->color.a, 1);
      Frames(60);  // the 1 s fade is over
      EXPECT_LT(reminder->Child1->color.a, 0.05f);
    }
    Screens()->failed_Resume();
    Frames(30);
  }
}

TEST(HintAuthoring, TheFlagTakesOnlyAStageCode) {
  std::string error;
  auto ok = CommandLine::Parse({"--author-hint", "4B"}, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->authorHint, "4B");
  EXPECT_EQ(ok->stage, "4B");
  for (const char* bad : {"../1A", "1A/../../x", "17A", ""}) {
    EXPECT_FALSE(CommandLine::Parse({"--author-hint", bad}, error)) << bad;
    EXPECT_NE(error.find("--author-hint"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tw::test
