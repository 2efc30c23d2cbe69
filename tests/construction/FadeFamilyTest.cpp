// The fade family on a real stage: each member fades its canvas group linearly over its
// phase time, in the phases its watched state allows.
#include <gtest/gtest.h>

#include "screens/AnimControl.h"
#include "screens/LerpNew1.h"
#include "screens/LerpText.h"
#include "screens/Lerper.h"
#include "screens/Lerper3.h"
#include "screens/LerperDraw.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class FadeFamily : public test::StageFixture {
 protected:
  // The end values and the time are set after the component is added but before a frame runs, so
  // the fade's first frame already works with them.
  template <class T>
  T* Make(float from, float to, float seconds = 1) {
    GameObject* o = world().CreateObject("Faded");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fade = o->AddComponent<T>();
    fade->Panel.Reset(group);
    fade->startPos = from;
    fade->endPos = to;
    fade->timeToMove = seconds;
    return fade;
  }
  AnimControl& anim() { return *world().FindObjectOfType<AnimControl>(); }
  /// Runs `seconds` of game time in frames of 1/60 s.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(FadeFamily, TheRunCanvasFadesInWhenThePanelHasGoneAndOutWhenBuildingResumes) {
  auto* fade = Make<LerpNew1>(0, 1, 1);
  fade->anim.Reset(&anim());
  Frames(1);
  EXPECT_FLOAT_EQ(fade->alpha(), 0) << "hidden while building";
  anim().Reverse();
  Run(1.1);  // the panel has gone: Finished2
  ASSERT_TRUE(anim().Finished2);
  // Half of the one-second fade. The tolerance of 0.15 stands for nine frames of it, which takes
  // up the gap between the panel's going and this check.
  Run(0.5);
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.15f) << "halfway through the forward phase";
  Run(0.6);
  EXPECT_FLOAT_EQ(fade->alpha(), 1);
  anim().Play();
  Run(0.5);
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.15f) << "halfway back";
  Run(0.6);
  EXPECT_FLOAT_EQ(fade->alpha(), 0);
  EXPECT_TRUE(fade->moving) << "armed for the next run";
}

TEST_F(FadeFamily, LerperIsHiddenWhileThePanelIsGoneAndMovingOnRearmsIt) {
  // It fades between 1 and 0.2, so the alpha of 0 checked below is neither end value and can come
  // only from the forcing.
  auto* fade = Make<SecondLerper>(1, 0.2f, 0.25f);
  fade->anim.Reset(&anim());
  anim().Reverse();
  Run(0.8);  // through the animation's middle: the forward phase ran
  EXPECT_FALSE(fade->moving);
  Run(0.5);
  EXPECT_FLOAT_EQ(fade->alpha(), 0) << "forced to 0 once the panel has gone";
  fade->MovingOn();
  EXPECT_TRUE(fade->moving);
  EXPECT_FALSE(fade->moving1);
}

TEST_F(FadeFamily, TheStageMembersFollowTheTestRun) {
  auto* three = Make<Lerper3>(0, 1, 0.5f);
  auto* draw = Make<LerperDraw>(1, 0, 0.5f);
  GameObject* hidden = world().CreateObject("Hidden in the run");
  draw->Object1.Reset(hidden);
  auto* copy = Make<LerpText>(0, 1);
  copy->target.Reset(three->Panel.get());
  // Longer than the 0.5 s phase, so the fade has reached its end and can be compared exactly.
  Run(0.6);
  EXPECT_FLOAT_EQ(three->alpha(), 1) << "forward while building";
  EXPECT_FLOAT_EQ(copy->alpha(), 1) << "the copy follows its target";

  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  // Switching the stage alone leaves the time scale at 0, and the fades would stand still without
  // this line.
  engine().clock().set_timeScale(1);
  Run(0.6);
  EXPECT_FLOAT_EQ(draw->alpha(), 0);
  EXPECT_FALSE(hidden->activeSelf()) << "hidden at alpha 0 in the run";
  EXPECT_FLOAT_EQ(three->alpha(), 1) << "the run's first second leaves it";
  // The run is now 1.6 s old, past the first second that changes nothing and the 0.5 s fade after
  // it.
  Run(1.0);
  EXPECT_FLOAT_EQ(three->alpha(), 0) << "back to its start in the run";

  setup().SetLevelStage(BridgeSetup::eLevelStage::SetupStage);
  Frames(1);
  EXPECT_TRUE(hidden->activeSelf());
  // With the frame above this makes about 0.92 s of building, still inside the first second. The
  // 0.7 s that follow bring it to about 1.6 s, past the wait and the 0.5 s fade.
  Run(0.9);
  EXPECT_FLOAT_EQ(draw->alpha(), 0) << "building's first second leaves it";
  Run(0.7);
  EXPECT_FLOAT_EQ(draw->alpha(), 1) << "back in building";
}

}  // namespace
}  // namespace tw
