// The designer's read-outs and tools around the loads (labels, monitor, tuning panel), the
// clear-all control and the break effect, on real stages.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/BridgeBuilderGUI.h"
#include "construction/CheckerPoint.h"
#include "construction/SnapControl.h"
#include "platform/render/ParticleEmitter.h"
#include "structure/DestroyBeam.h"
#include "structure/ExplosionScript.h"
#include "structure/ForceBeam_Display.h"
#include "structure/Force_Monitor.h"
#include "structure/MaterialSteel1.h"
#include "structure/MaxBeamPowerEdit.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

// Draws small bridges with the pointer, starts the test run and compares what the designer's tools
// show or change with the beams' own state. Several cases share one half truss, so road, steel 1
// and cable readings can be told apart. Play starts a run and Draw ends it, and frames have to
// pass after either before the results are read.
class ReadOuts : public test::StageFixture {
 protected:
  BridgeBuilderGUI& Gui() { return *Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>(); }
  // Drawing order matters: the decks become beams 0 and 1, the steel member 2 and the cable 3, and
  // the case that swaps ends picks beams by these indices.
  void DrawHalfTruss() {
    Key(1);
    Drag({-7, 0}, {-5, 0});
    Drag({-5, 0}, {-3, 0});
    Key(2);
    Drag({-7, -2}, {-5, 0});
    Key(4);
    Drag({-7, -2}, {-3, -2});
  }
  // Reads the first end's checker only, so a wrong value on the second end would go unnoticed
  // here.
  float TargetForceOf(BridgeBeam* b) { return b->CheckObj->GetComponent<CheckerPoint>()->TargetForce; }
};

TEST_F(ReadOuts, LoadLabelsShowOnlyWhereTheTemplateAsksAndFollowTheLoad) {
  Key(2);
  Drag({-7, -2}, {-5, 0});
  ASSERT_EQ(BeamCount(), 1);
  Frames(2);
  EXPECT_EQ(setup().GetAllBeams()[0]->transform().Find("ForceLabel"), nullptr) << "gone at creation";

  // The switch is set on the template, so it reaches beams drawn from now on. The steel beam above
  // has already lost its label.
  setup().BridgeBeamPrefab2->transform().Find("ForceLabel")->gameObject()->GetComponent<ForceBeam_Display>()->IsCalculate = true;
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Key(2);
  Drag({1, -2}, {-1, 0});
  BridgeBeam* shown = setup().GetAllBeams().back();
  Transform* label = shown->transform().Find("ForceLabel");
  ASSERT_NE(label, nullptr);
  Gui().Play();
  engine().RunFrames(40, 0.02);
  auto* display = label->gameObject()->GetComponent<ForceBeam_Display>();
  auto* steel = shown->BeamObj->GetComponent<MaterialSteel1>();
  EXPECT_GT(steel->force, 0);
  // The label steps with physics, the colour each frame: a step apart under a settling load.
  EXPECT_GT(display->Value_Force, 0);
  // The label shows 50 times the colour's force: a force of 2 should read about 100, give or take
  // 15.
  EXPECT_NEAR(display->Value_Force, steel->force * 50, steel->force * 50 * 0.15f);
  EXPECT_EQ(display->Value_text->text, std::to_string(display->Value_Force));
}

TEST_F(ReadOuts, TheMonitorKeepsTheLargestForcesOfARun) {
  DrawHalfTruss();
  auto* monitor = world().FindObjectOfType<Force_Monitor>();
  ASSERT_NE(monitor, nullptr);
  Gui().Play();
  engine().RunFrames(30, 0.02);
  EXPECT_TRUE(monitor->Checker);
  EXPECT_EQ(monitor->Cost, setup().FinalCostInt);
  // Two decks, one steel member and one cable.
  EXPECT_EQ(monitor->gos.size(), 4u);
  EXPECT_GT(monitor->MaxForce_Road, 0);
  EXPECT_GT(monitor->MaxForce_Beam1, 0);
  EXPECT_EQ(monitor->MaxForce_Beam2, 0) << "no steel 2 drawn";
  Gui().Draw();
  Frames(3);
  EXPECT_FALSE(monitor->Checker);
}

TEST_F(ReadOuts, TheMonitorReadsTheEndsBeamsHaveNowEvenWhenTheyChangeDuringARun) {
  DrawHalfTruss();
  auto* monitor = world().FindObjectOfType<Force_Monitor>();
  ASSERT_NE(monitor, nullptr);
  Gui().Play();
  engine().RunFrames(3, 0.02);
  ASSERT_TRUE(monitor->Checker);
  // What one step's FixedUpdate must take in: each watched beam's end checkers as they are now.
  auto expectAfterStep = [&](float* road, float* steel1) {
    for (auto& o : monitor->gos) {
      auto* beam = o ? o->GetComponent<BridgeBeam>() : nullptr;
      if (!beam) continue;
      // Cables get null and are skipped, as only the road and steel 1 maxima are compared.
      float* max = beam->Road ? road : beam->Steel1 ? steel1 : nullptr;
      if (!max) continue;
      for (auto& end : {beam->CheckObj, beam->CheckObj2})
        if (auto* c = end ? end->GetComponent<CheckerPoint>() : nullptr)
          if (HingeJoint* h = c->Hinge()) *max = std::max(*max, h->currentForce().Length());
    }
  };
  std::vector<BridgeBeam*> beams = setup().GetAllBeams();
  for (int frame = 0; frame < 20; ++frame) {
    // A deck now points at the steel member's end, so that joint's force must count towards the
    // road maximum. A monitor that kept the ends found at the start would miss it.
    if (frame == 8) beams[0]->CheckObj = beams[2]->CheckObj2;  // an end taken from another beam
    if (frame == 12) beams[1]->CheckObj2 = Ref<GameObject>();  // an end let go
    // A maximum never falls by itself, so an earlier peak of 500 would hide whether the new ends
    // gave 200 or 300.
    if (frame == 8 || frame == 12) monitor->MaxForce_Road = monitor->MaxForce_Beam1 = 0;  // the next steps show the ends read
    float road = monitor->MaxForce_Road, steel1 = monitor->MaxForce_Beam1;
    // Predicted before the frame runs, because the monitor's step reads the forces left by the
    // step before. Computed afterwards, it would use newer forces and the exact comparison could
    // fail.
    expectAfterStep(&road, &steel1);
    engine().RunFrames(1, 0.02);
    ASSERT_EQ(monitor->MaxForce_Road, road) << "frame " << frame;
    ASSERT_EQ(monitor->MaxForce_Beam1, steel1) << "frame " << frame;
  }
}

TEST_F(ReadOuts, TheTuningPanelAppliesOnlyItsSwitchedOnValues) {
  DrawHalfTruss();
  auto* panel = world().FindObjectOfType<MaxBeamPowerEdit>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->PowerBeam1, setup().MaxPowerBeam1) << "taken from the stage";
  panel->PowerRoad = 111;
  panel->PowerBeam1 = 222;
  panel->PowerCable = 333;  // its switch is off
  panel->Mat_Color_1 = true;
  panel->Material1Color = 0.5f;
  panel->Excute();
  for (BridgeBeam* b : setup().GetAllBeams()) {
    // The cable keeps the stage's value, not 333. The road and steel 1 switches are not touched
    // here, so the case relies on them being on already.
    float expected = b->Road ? 111 : b->Steel1 ? 222 : setup().MaxPowerCable;
    EXPECT_EQ(TargetForceOf(b), expected);
  }
  EXPECT_EQ(world().FindObjectOfType<MaterialSteel1>()->ColorMultiplier, 0.5f);
}

TEST_F(ReadOuts, ClearAllRemovesEveryBeamWithItsRefundAndCounts) {
  DrawHalfTruss();
  ASSERT_EQ(BeamCount(), 4);
  GameObject* button = world().CreateObject("ClearAll");
  button->AddComponent<DestroyBeam>();
  Frames(1);
  EXPECT_EQ(DestroyBeam::Instance, button->GetComponent<DestroyBeam>());
  // Destroying the object is what triggers the clearing; adding the component only registers the
  // instance.
  world().Destroy(button);
  Frames(2);
  EXPECT_EQ(BeamCount(), 0);
  // Adding and refunding costs in floats can leave a tiny remainder, hence the tolerance.
  EXPECT_NEAR(setup().FinalCost, 0, 1e-2f);
  EXPECT_EQ(DestroyBeam::Instance, nullptr);
  for (auto* node : world().FindObjectsOfType<SnapControl>(true)) EXPECT_EQ(node->Count, 0);
}

TEST_F(ReadOuts, ABrokenEndSmokesUntilTheRunEnds) {
  Key(1);
  Drag({-7, 0}, {-3, 0});
  Drag({-3, 0}, {1, 0});
  Gui().Play();
  // 300 frames of 0.02 s give 6 s, time for the unsupported 4 m decks to tear off.
  engine().RunFrames(300, 0.02);
  int smoking = 0;
  for (auto* e : world().FindObjectsOfType<ExplosionScript>(true))
    if (e->_active) {
      ++smoking;
      EXPECT_GT(e->ExpObject->GetComponent<ParticleEmitter>()->particleCount(), 10);
    }
  // Without this the loop above would pass even if nothing had broken.
  EXPECT_GT(smoking, 0);
  Gui().Draw();
  Frames(3);
  for (auto* e : world().FindObjectsOfType<ExplosionScript>(true)) EXPECT_FALSE(e->ExpObject->activeSelf());
}

}  // namespace
}  // namespace tw
