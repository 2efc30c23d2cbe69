// Hydraulic rams on the drawbridge stage: built through the pointer, run with real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/physics/Joint.h"
#include "structure/HydraulicComponent.h"
#include "structure/HydroStart.h"
#include "structure/MoveInside.h"
#include "testrun/MoveShip.h"
#include "testrun/TestRunFixture.h"

namespace tw {
namespace {

class Hydraulics : public test::TestRunFixture {
 protected:
  std::vector<HydraulicComponent*> Rams() { return world().FindObjectsOfType<HydraulicComponent>(); }
  static MoveInside* Piston(const HydraulicComponent& ram) {
    Transform* part = ram.suwo->BeamObj->transform().Find("Sleeve");
    for (MoveInside* piston : part->gameObject()->GetComponentsInChildren<MoveInside>(true)) return piston;
    return nullptr;
  }
  static float EndDistance(const HydraulicComponent& ram) {
    return Vec3::Distance(ram.transform().position(), ram.SpringTarget->transform().position());
  }
  /// The drawbridge with its two rams drawn as `kind`.
  void BuildDrawbridge(const std::string& kind) {
    std::string error;
    auto solution = Solution::Load(DataFile("solutions/4A.json"), error);
    ASSERT_TRUE(solution) << error;
    for (auto stroke : solution->beams) {
      if (stroke.kind == "hydraulic") stroke.kind = kind;
      Key(Solution::KeyFor(stroke.kind));
      Drag(stroke.from, stroke.to);
    }
  }
};

TEST(RamLimits, StrokeLimitsGrowWithTheRamLength) {
  struct Row {
    float length, extend, retract;
  };
  for (Row r : {Row{1, 1.100f, 0.700f}, Row{2, 1.222f, 0.677f}, Row{3, 1.354f, 0.661f}, Row{4, 1.492f, 0.648f}}) {
    EXPECT_NEAR(HydraulicComponent::ExtendFactor(r.length), r.extend, 5e-4f) << r.length;
    EXPECT_NEAR(HydraulicComponent::RetractFactor(r.length), r.retract, 5e-4f) << r.length;
  }
}

TEST_F(Hydraulics, RamsOfEveryLengthStrokeAtTheirSpeedAndStopAtTheirLimit) {
  // Eight rams standing on anchors with a free top, 1 to 4 m, normal on the left, reversed on
  // the right, in the drawbridge's gap: each stroke runs from 0.99 × L at `Increase` and stops on the first frame past
  // its limit.
  struct Row {
    Vec2 base;
    float length;
    bool reversed;
  };
  const Row rows[] = {{{-3, -3}, 4, false}, {{-2, -3}, 3, false}, {{-1, -3}, 2, false}, {{-1, 0}, 1, false},
                      {{3, -3}, 4, true},   {{2, -3}, 3, true},   {{1, -3}, 2, true},   {{1, 0}, 1, true}};
  Open("4A", [&](StageData& s) {
    s.snapAreas = {{{-4.4f, -3.4f}, {4.4f, 3.4f}}};
    s.MaxScore = 20000;  // 20 m of rams
    for (const Row& r : rows) s.anchors.push_back({"Ram base", r.base});
  });
  for (const Row& r : rows) {
    Key(r.reversed ? 6 : 5);
    Drag(r.base, r.base + Vec2{0, r.length});
  }
  ASSERT_EQ(Rams().size(), 8u);
  std::map<HydraulicComponent*, double> stoppedAt;
  Play();
  double t0 = engine().clock().time();
  while (stoppedAt.size() < 8 && engine().clock().time() - t0 < 8) {
    Steps(1);
    for (auto* ram : Rams())
      if (ram->stopplus && !stoppedAt.count(ram)) stoppedAt[ram] = engine().clock().time() - t0;
  }
  for (auto* ram : Rams()) {
    float L = ram->suwo->Length;
    SCOPED_TRACE(std::string(ram->IsReversed ? "reversed " : "normal ") + std::to_string(L));
    ASSERT_TRUE(stoppedAt.count(ram));
    float limit = (ram->IsReversed ? HydraulicComponent::RetractFactor(L) : HydraulicComponent::ExtendFactor(L)) * L;
    float step = ram->Increase * engine().clock().fixedDeltaTime();
    EXPECT_NEAR(stoppedAt[ram], std::fabs(limit - 0.99f * L) / ram->Increase, 2 * engine().clock().fixedDeltaTime());
    float past = ram->IsReversed ? limit - ram->Spring->maxDistance() : ram->Spring->maxDistance() - limit;
    EXPECT_GE(past, -1e-5f);
    EXPECT_LT(past, step + 1e-5f);
    EXPECT_TRUE(ram->stopmid);
    EXPECT_NEAR(2 * ram->Penambahan, ram->Spring->maxDistance() - 0.99f * L, 1e-4f) << "the dressing follows";
  }
}

TEST_F(Hydraulics, EachRamStrokesAtItsSpeedToItsLimitAndBackPastItsLength) {
  struct Case {
    const char* kind;
    bool reversed;
  };
  for (Case c : {Case{"hydraulic", false}, Case{"revhydraulic", true}}) {
    SCOPED_TRACE(c.kind);
    Open("4A");
    BuildDrawbridge(c.kind);
    auto rams = Rams();
    ASSERT_EQ(rams.size(), 2u);
    HydraulicComponent& ram = *rams[0];
    float L = ram.suwo->Length;
    EXPECT_NEAR(L, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(ram.Spring->maxDistance(), 0.99f * L, 1e-5f) << "held at 0.99 × its length while building";
    float limit = (c.reversed ? HydraulicComponent::RetractFactor(L) : HydraulicComponent::ExtendFactor(L)) * L;
    float sign = c.reversed ? -1.0f : 1.0f;
    MoveInside& piston = *Piston(ram);
    float restY = piston.transform().localPosition().y;
    EXPECT_EQ(restY, c.reversed ? MoveInside::kRestYReversed : MoveInside::kRestY);

    Play();
    for (auto* each : rams) EXPECT_EQ(Piston(*each)->suwo1.get(), each) << "each ram moves its own piston";
    double t0 = engine().clock().time();
    float start = ram.Spring->maxDistance();
    Seconds(0.5);
    double t = engine().clock().time() - t0;
    // The stroke follows `Increase` frame by frame (within one frame of the clock).
    EXPECT_NEAR(ram.Spring->maxDistance(), start + sign * ram.Increase * t, ram.Increase * 0.021f);
    EXPECT_FALSE(ram.stopplus);
    while (!ram.stopplus && engine().clock().time() - t0 < 10) Steps(1);
    ASSERT_TRUE(ram.stopplus);
    EXPECT_TRUE(ram.stopmid);
    float reached = ram.Spring->maxDistance();
    EXPECT_GE(sign * (reached - limit), 0) << "stops on the first frame past its limit";
    EXPECT_LT(sign * (reached - limit), ram.Increase * 0.021f);
    // The piston slid with the first stroke, no further than its mark on the sleeve (a
    // normal ram of this length never reaches 1.4 × L; a reversed one passes 0.7 × L).
    float pistonTime = (c.reversed ? 0.99f - 0.7f : limit / L - 0.99f) * L / ram.Increase;
    EXPECT_NEAR(piston.TotalY, piston.Increase * pistonTime, piston.Increase * 0.035f);
    float travelled = piston.TotalY;
    Seconds(0.5);
    EXPECT_EQ(ram.Spring->maxDistance(), reached) << "holds until the ship has passed";
    EXPECT_EQ(piston.TotalY, travelled) << "the piston holds with its ram";
    EXPECT_NEAR(piston.transform().localPosition().y, restY - sign * travelled, 1e-5f);
    EXPECT_NEAR(EndDistance(ram), reached, 0.12f) << "the ends follow the spring: a rod";
    // The dressing slides with the stroke: the sleeve's eye stays on the start end, the
    // rod's eye on the other (within the spring's give).
    Transform& body = ram.suwo->BeamObj->transform();
    EXPECT_LT(Vec3::Distance(body.Find("SleeveEye")->position(), ram.SpringTarget->transform().position()), 0.1f);
    EXPECT_LT(Vec3::Distance(body.Find("RodEye")->position(), ram.transform().position()), 0.1f);
    auto* ship = world().FindObjectOfType<MoveShip>();
    EXPECT_EQ(ship->CountStop, 2) << "each ram reports once";

    // The ship calls the rams back (the lowered span stops it instead: call them here);
    // each stops on the first frame past its length.
    if (c.reversed) {
      while (!ship->Hit && engine().clock().time() - t0 < 30) Steps(1);
      EXPECT_TRUE(ship->Hit);
      world().FindObjectOfType<HydroStart>()->Back();
    }
    while (!ram.stopmin && engine().clock().time() - t0 < 30) Steps(1);
    ASSERT_TRUE(ram.stopmin);
    EXPECT_GE(-sign * (L - ram.Spring->maxDistance()), -ram.Increase * 0.021f);
    EXPECT_NEAR(ram.Spring->maxDistance(), L, ram.Increase * 0.021f);
    EXPECT_TRUE(setup().HydroConnect);
    EXPECT_LT(piston.TotalY, 0.01f) << "the piston came back with its ram";

    // Back to building: counters and stroke cleared, the spring at 0.99 × the length again.
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
    Frames(2);
    EXPECT_FALSE(ram.stopplus || ram.stopmin || ram.stopmid || ram.CekPlus || ram.CekMin);
    EXPECT_EQ(ram.Penambahan, 0);
    EXPECT_EQ(piston.TotalY, 0) << "the next run starts with the piston at rest";
    EXPECT_EQ(piston.transform().localPosition().y, restY);
    EXPECT_EQ(ship->CountStop, 0);
    EXPECT_NEAR(ram.Spring->maxDistance(), 0.99f * L, 1e-5f);
    EXPECT_NEAR(EndDistance(ram), L, 1e-4f);
  }
}

TEST_F(Hydraulics, ABrokenRamStopsReportingAndGetsAFreshSpringBackInBuilding) {
  Open("4A", [](StageData& s) { s.MaxPowerHydro = 50; });  // too weak to hold its own ends
  BuildDrawbridge("hydraulic");
  auto rams = Rams();
  ASSERT_EQ(rams.size(), 2u);
  float spring = rams[0]->SpringValue;
  Play();
  Seconds(3);
  auto* ship = world().FindObjectOfType<MoveShip>();
  for (auto* ram : rams) {
    EXPECT_TRUE(ram->IsBroken);
    EXPECT_FALSE(ram->Spring) << "the spring broke away";
  }
  EXPECT_EQ(ship->CountStop, 0) << "a broken ram reports nothing";
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(2);
  for (auto* ram : rams) {
    ASSERT_TRUE(ram->Spring);
    EXPECT_FALSE(ram->IsBroken);
    EXPECT_EQ(ram->Spring->spring(), spring);
    EXPECT_EQ(ram->Spring->connectedBody(), ram->SpringTarget->GetComponent<Rigidbody>());
    EXPECT_NEAR(ram->Spring->maxDistance(), 0.99f * ram->suwo->Length, 1e-5f);
  }
}

}  // namespace
}  // namespace tw
