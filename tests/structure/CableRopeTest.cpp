// Cables in building and in the test run, driven through the pointer on real stages.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/BridgeBuilderGUI.h"
#include "construction/OnLineDisabled.h"
#include "platform/render/LineRenderer.h"
#include "structure/CabelComponentChild.h"
#include "structure/CableComponent.h"
#include "structure/Cable_Spring.h"
#include "structure/ForceCable.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

// Draws cables with pointer drags on real stages and checks their ropes, their segment counts and
// the load they carry. The cases fetch the cable just drawn, reach its child parts by name and
// switch between building and the test run through the GUI's own calls. A tool key has to come
// before its drag, and frames have to run before rope or joint state is read, because both settle
// over time.
class CableRope : public StageFixture {
 protected:
  BridgeBeam* LastBeam() {
    auto beams = setup().GetAllBeams();
    return beams.empty() ? nullptr : beams.back();
  }
  // `child` may be a path such as LineObj1/LineObj2. A missing child gives null, but `beam` itself
  // must not be null.
  template <class T>
  T* Part(BridgeBeam* beam, const char* child) {
    Transform* t = beam->transform().Find(child);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  /// How far the line's middle point hangs below the straight line between its ends (m).
  static float Sag(const LineRenderer& line) {
    const auto& p = line.positions();
    // Fewer than three points leave no point between the ends, so the sag counts as 0 and a bare
    // rod fails the hanging check.
    if (p.size() < 3) return 0;
    Vec3 a = p.front(), b = p.back(), m = p[p.size() / 2];
    float t = 0.5f;
    return (a.y + (b.y - a.y) * t) - m.y;
  }
  void Play() { Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Play(); }
  void Build() { Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw(); }
};

TEST_F(CableRope, TestRunRopeSegmentsFollowTheCableLength) {
  struct Case {
    float length;
    int segments;  // 0: the rope keeps its own count
  };
  // Counts go by bands of length: 1 and 2 m share 8 segments, 2.5 and 3 m share 15.
  for (Case c : {Case{0.5f, 0}, Case{1, 8}, Case{2, 8}, Case{2.5f, 15}, Case{3, 15}, Case{4, 23}, Case{4.47f, 29},
                 Case{5.5f, 36}, Case{7, 42}, Case{9, 50}})
    EXPECT_EQ(OnLineDisabled::SegmentsFor(c.length), c.segments) << c.length;
}

TEST_F(CableRope, TheBuildingRopeSagsBetweenItsEndsAndFollowsADrag) {
  Open("1D");
  Key(4);
  Drag({-7, 3}, {-3, 3});  // level, 4 m
  BridgeBeam* cable = LastBeam();
  ASSERT_NE(cable, nullptr);
  // 4 m of cable at 400 a metre.
  EXPECT_FLOAT_EQ(setup().FinalCost, 1600);
  Frames(60);
  auto* line = Part<LineRenderer>(cable, "LineBase");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->enabled());
  ASSERT_GT(line->positionCount(), 2);
  EXPECT_NEAR(line->positions().front().x, -7, 1e-3f);
  EXPECT_NEAR(line->positions().back().x, -3, 1e-3f);
  EXPECT_GT(Sag(*line), 0.05f) << "a rope hangs, it is no rod";
  for (Vec3 p : line->positions()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // The test-run rope stays hidden while building.
  EXPECT_FALSE(Part<LineRenderer>(cable, "LineObj1")->enabled());
}

TEST_F(CableRope, RunSwitchesRopesAndBackToBuildingSwitchesThemBack) {
  Open("1D");
  Key(4);
  Drag({-7, 3}, {-5, 0});
  BridgeBeam* cable = LastBeam();
  ASSERT_NE(cable, nullptr);
  Play();
  Frames(30);
  auto* building = Part<LineRenderer>(cable, "LineBase");
  auto* running = Part<LineRenderer>(cable, "LineObj1");
  auto* rope = Part<CabelComponentChild>(cable, "LineObj1");
  EXPECT_FALSE(building->enabled());
  EXPECT_FALSE(Part<CableComponent>(cable, "LineBase")->enabled());
  EXPECT_TRUE(running->enabled());
  EXPECT_TRUE(rope->enabled());
  // The drag spans 2 m across and 3 m down, √13 ≈ 3.61 m, which falls in the same band as the 4 m
  // row of the table.
  EXPECT_EQ(rope->segments, 23) << "a 3.6 m cable";
  // A line through 23 segments needs 24 points, one more than the segments.
  EXPECT_EQ(running->positionCount(), 24);
  EXPECT_EQ(Part<LineRenderer>(cable, "LineObj1/LineObj2")->positionCount(), 24);
  Build();
  Frames(5);
  EXPECT_TRUE(building->enabled());
  EXPECT_FALSE(running->enabled());
}

TEST_F(CableRope, ACableCarriesPullButNoPush) {
  // A cable hanging a deck end from the high anchor pulls; one under the deck, where a
  // strut would push, goes slack and lets the deck drop.
  Open("1D");
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Key(4);
  // The cable ends on the deck's free end. If that end swung 0.5 m down about (-7, 0), the cable
  // would have to stretch from 3.61 to 4 m, so it resists the drop.
  Drag({-7, 3}, {-5, 0});
  BridgeBeam* hanger = LastBeam();
  Play();
  Frames(120);
  auto* link = hanger->StartObj->GetComponent<Cable_Spring>();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->Taut);
  EXPECT_GT(link->Tension(), 200.0f) << "it holds the deck end up";
  auto* load = hanger->gameObject()->GetComponent<ForceCable>();
  EXPECT_GT(load->StartForce + load->EndForce, 0);
  Vec3 held = hanger->EndObj->transform().position();
  EXPECT_GT(held.y, -0.1f) << "the deck end stays up";

  Open("1A", [](StageData& s) { s.CableMap = true; });
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Key(4);
  // From below, the same 0.5 m drop brings the cable's ends closer, from 2.83 to about 2.45 m, so
  // only a push could hold the deck.
  Drag({-7, -2}, {-5, 0});
  BridgeBeam* strut = LastBeam();
  Play();
  Frames(60);
  link = strut->StartObj->GetComponent<Cable_Spring>();
  EXPECT_FALSE(link->Taut);
  EXPECT_EQ(link->Tension(), 0);
  EXPECT_LT(strut->EndObj->transform().position().y, -0.5f) << "the deck end fell";
  Build();
  Frames(90);
  EXPECT_NEAR(strut->EndObj->transform().position().y, 0, 1e-3f) << "back where it was drawn";
}

}  // namespace
}  // namespace tw
