// The camera mover on a real stage: Play flies to the run view and starts the test run
// once however often Play is pressed; the finish screen opens once per finish when the
// camera is within 1 % of the run view, whatever the signs of the view's coordinates.
#include <gtest/gtest.h>

#include "camera/PerspectivePan.h"
#include "screens/Alternatif_RealButton1.h"
#include "screens/AnimControl.h"
#include "screens/Lerper2.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class CameraMover : public test::StageFixture {
 protected:
  Lerper2& lerp() { return *Camera::main(engine())->gameObject()->GetComponent<Lerper2>(); }
  GameObject* finishPanel() { return ChildAt(world().Find(Names::kDCanvasDisp), 3); }
  void Play() { world().FindObjectOfType<Alternatif_RealButton1>()->Play_Button(); }
};

TEST_F(CameraMover, PlayFliesToTheRunViewAndStartsTheRunOnce) {
  float startY = lerp().transform().localPosition().y;
  Play();
  Frames(5);
  Play();  // pressed again before the camera arrives
  int runs = 0;
  bool wasOn = false;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    if (setup().OnOff2 && !wasOn) ++runs;
    wasOn = setup().OnOff2;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(lerp().Tes);
  EXPECT_FALSE(lerp().enabled()) << "handed back to pan and zoom on arrival";
  EXPECT_NEAR(lerp().transform().localPosition().y, lerp().target1->transform().localPosition().y, 0.06f);
  EXPECT_GT(lerp().transform().localPosition().y, startY + 4);
}

TEST_F(CameraMover, TheFinishScreenOpensOnceWithinOnePercentOfTheRunView) {
  struct Case {
    Vec3 target;
    Vec3 offset;  ///< of the camera from the target
    bool opens;
  };
  const Case cases[] = {
      {{-3, 5, -17}, {0.02f, -0.04f, 0.1f}, true},   // the usual view: x < 0, y > 0
      {{3, -5, -17}, {-0.02f, 0.04f, 0.1f}, true},   // the other signs
      {{0, 0, -17}, {0.01f, 0.01f, 0}, true},        // on the axes: 2 cm at least
      {{-3, 5, -17}, {0.5f, 0, 0}, false},           // half a metre off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
    Open("1A");
    lerp().target1->transform().set_localPosition(c.target);
    world().FindObjectOfType<AnimControl>()->Reverse();
    Frames(70);  // the panel has faded: the mover would fly to the run view
    lerp().set_enabled(false);
    lerp().transform().set_localPosition(c.target + c.offset);
    lerp().smoothTime = 1000;  // hold the camera where it is put
    lerp().PanZoom->set_enabled(false);  // as the finish does
    lerp().FinishDisp = true;
    lerp().set_enabled(true);
    Frames(3);
    EXPECT_EQ(finishPanel()->activeSelf(), c.opens);
    EXPECT_EQ(lerp().finishDisplays, c.opens ? 1 : 0);
    Frames(30);
    EXPECT_EQ(lerp().finishDisplays, c.opens ? 1 : 0) << "once per finish";
  }
}

}  // namespace
}  // namespace tw
