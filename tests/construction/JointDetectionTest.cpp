// The joint-point triggers on a real stage: nodes switch between free and taken as beam ends
// touch them, anchors show their pin in the test run while a beam rests on them, a double tap
// on a marked node lets go of the mark, a beam body watches for landscape only while building,
// and beams whose template asks for the simple end joint use it for their test-run forces.
#include <gtest/gtest.h>

#include "construction/AnchorControl.h"
#include "construction/AnchorSnap.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/CollideSame.h"
#include "construction/PointDetect3DNon.h"
#include "construction/PointDetectSnap3D.h"
#include "construction/PointStartTrig.h"
#include "construction/SnapControl.h"
#include "construction/SnapOff.h"
#include "editing/Undo/Operations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "shared/Tags.h"
#include "structure/ExplosionScript.h"
#include "structure/NullFixed.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

// Drives real drags and tool keys on a stage, and for single triggers hands made-up colliders
// straight to the handlers.
class JointDetection : public test::StageFixture {
 protected:
  BridgeBuilderGUI& gui() { return *Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>(); }
  SnapControl* NodeAt(Vec2 p) {
    for (auto* node : world().FindObjectsOfType<SnapControl>(true))
      if (Vec3::Distance(node->transform().position(), {p.x, p.y, 0}) < 0.01f) return node;
    // Null when no node lies within 0.01 of the point. The tests use the result unchecked, so the
    // point must be one that has a node.
    return nullptr;
  }
  // The object that is active while the node is taken and inactive while it is free.
  GameObject* Marked(SnapControl* n) { return n->Snap1.get(); }
  /// An object with a trigger sphere and `tag`, standing in for what a trigger meets.
  Collider& Other(const char* tag, Vec3 at) {
    GameObject* o = world().CreateObject(tag);
    o->set_tag(tag);
    o->transform().set_position(at);
    // The body gives a hinge something to connect to, and being kinematic it does not fall.
    o->AddComponent<Rigidbody>()->set_isKinematic(true);
    return *o->AddComponent<SphereCollider>();
  }
};

TEST_F(JointDetection, ANodeIsTakenWhileABeamEndTouchesItAndFreeAfterTheLast) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  Drag({-3, 0}, {-1, 0});
  SnapControl* node = NodeAt({-3, 0});
  auto* taken = node->gameObject()->GetComponent<SnapOff>();
  // One end of each beam touches the node at (-3, 0), so the count is 2 and not the number of beam
  // ends on the stage.
  EXPECT_EQ(taken->inTrigger, 2);
  EXPECT_TRUE(Marked(node)->activeSelf());
  Operations::Undo();  // one of the two beams goes
  // The removal needs frames to reach the count, so reading it straight after the undo would be
  // too early.
  Frames(2);
  EXPECT_EQ(taken->inTrigger, 1);
  EXPECT_TRUE(Marked(node)->activeSelf()) << "still in use by the other beam";
  Operations::Undo();
  Frames(2);
  EXPECT_EQ(taken->inTrigger, 0);
  EXPECT_FALSE(Marked(node)->activeSelf());
  // Once free, the node and both its sides must carry their building tags again. The drag at the
  // end shows that it can then take a beam.
  EXPECT_TRUE(node->CompareTag(Tags::kNonSnap));
  EXPECT_TRUE(node->Kanan->CompareTag(Tags::kDetectPoint1));
  EXPECT_TRUE(node->Kiri->CompareTag(Tags::kDetectPoint));
  EXPECT_FALSE(node->RedOn);

  Drag({-5, 0}, {-3, 0});  // the node takes a beam again
  EXPECT_EQ(node->Count, 1);
  EXPECT_TRUE(Marked(node)->activeSelf());
}

TEST_F(JointDetection, TheSwitchDoesNotCountDuringTheTestRun) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  auto* taken = NodeAt({-3, 0})->gameObject()->GetComponent<SnapOff>();
  ASSERT_EQ(taken->inTrigger, 1);
  gui().Play();
  // Two seconds of fall take the end out of the node's trigger. If that were counted, the value
  // would drop to 0.
  Frames(120);  // the unsupported beam falls away from the node
  EXPECT_EQ(taken->inTrigger, 1);
  gui().Draw();
  // Going back to building puts the end into the trigger again, and a second count would make this
  // 2.
  Frames(30);
  EXPECT_EQ(taken->inTrigger, 1) << "back in place, counted once";
}

TEST_F(JointDetection, AnAnchorCountsTheEndsOnItAndShowsItsPinInTheTestRun) {
  Key(2);
  Drag({-7, 0}, {-5, 0});
  GameObject* anchor = world().Find("AnchorPoints");
  // The count is kept on the anchor's child, while the pin belongs to the anchor's own component,
  // so the test reads both.
  auto* touch = anchor->transform().Find("AnchorSnap")->gameObject()->GetComponent<AnchorSnap>();
  EXPECT_TRUE(touch->IsActive);
  EXPECT_EQ(touch->inTrigger, 1);
  auto* other = world().Find("AnchorPoints (1)")->transform().Find("AnchorSnap")->gameObject()->GetComponent<AnchorSnap>();
  EXPECT_FALSE(other->IsActive) << "the beam's other end is a cell away from the next anchor";
  GameObject* pin = anchor->GetComponent<AnchorControl>()->Snap3D.get();
  EXPECT_FALSE(pin->activeSelf()) << "not while building";
  gui().Play();
  Frames(2);
  EXPECT_TRUE(pin->activeSelf());
  // An anchor without a beam keeps its pin hidden in the run too, so the run alone does not show
  // it.
  EXPECT_FALSE(world().Find("AnchorPoints (1)")->GetComponent<AnchorControl>()->Snap3D->activeSelf());
  gui().Draw();
  Frames(2);
  EXPECT_FALSE(pin->activeSelf());
}

TEST_F(JointDetection, ADoubleTapOnAMarkedNodeLetsGoOfTheMark) {
  Open("1A", [](StageData& s) { s.HydraulicMap = true; });
  Key(2);
  Drag({-5, 0}, {-3, 0});
  Key(7);
  // With the tool of key 7 a drag without length is a click, and it sets the mark on the node.
  Drag({-3, 0}, {-3, 0});
  SnapControl* node = NodeAt({-3, 0});
  auto* marker = node->RedObj->GetComponent<NullFixed>();
  ASSERT_TRUE(marker->mark);
  // Another tool must be chosen first, because with the hinge tool a single click would toggle the
  // mark by itself.
  Key(1);
  Vec2 at = ScreenOf({-3, 0});
  script_.Click(frame() + 1, at);
  script_.Click(frame() + 26, at);  // 0.42 s later: too slow, it only starts again
  Frames(30);
  EXPECT_TRUE(marker->mark);
  // The late tap counts as a new first one. The next comes 35 frames later, about 0.58 s, so those
  // two do not pair either.
  Frames(30);
  script_.Click(frame() + 1, at);
  // Five frames after the first, about 0.08 s, which is quick enough for a double tap.
  script_.Click(frame() + 6, at);
  Frames(10);
  EXPECT_FALSE(marker->mark);
  EXPECT_EQ(setup().GetAllBeams().size(), 1u) << "the taps drew nothing";
}

TEST_F(JointDetection, TheBeamBodyWatchesForLandscapeOnlyWhileBuilding) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  auto* watch = beam->BeamObj->GetComponent<CollideSame>();
  ASSERT_NE(watch, nullptr);
  EXPECT_TRUE(watch->enabled());
  // The collision is filled in by hand and passed to the handler, so no physics contact is needed.
  // First the tag is missing, then it is set on the same object.
  Collision hit;
  hit.gameObject = world().CreateObject("Rock");
  watch->OnCollisionEnter(hit);
  auto* boom = beam->EndObj->transform().Find("Explosion")->gameObject()->GetComponent<ExplosionScript>();
  EXPECT_FALSE(boom->_active) << "untagged landscape does nothing";
  hit.gameObject->set_tag(Tags::kBeamDestroyCollider);
  watch->OnCollisionEnter(hit);
  EXPECT_TRUE(boom->_active);
  gui().Play();
  // No frame runs between Play and this check, so the watch has to be switched within the call
  // itself.
  EXPECT_FALSE(watch->enabled());
  gui().Draw();
  EXPECT_TRUE(watch->enabled());
}

TEST_F(JointDetection, ATemplateWithTheSimpleEndJointUsesItForTheTestRun) {
  // A steel template that asks for the simple end joint, as a stage's templates may.
  GameObject* prefab = setup().BridgeBeamPrefab2.get();
  // The template is changed before the drag because the placed beam is made from it. A change made
  // later would not reach that beam.
  prefab->GetComponent<BridgeBeam>()->NonHydroMap = true;
  for (const char* end : {"PointStart", "PointEnd"}) {
    auto* simple = prefab->transform().Find(end)->gameObject()->AddComponent<PointDetect3DNon>();
    simple->BeamSetup.Reset(prefab);
    simple->TargetForce = 1234;
  }
  Key(2);
  Drag({-5, 0}, {-3, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  auto* end = beam->EndObj->GetComponent<PointDetect3DNon>();
  ASSERT_NE(beam->_nonBreak1.get(), nullptr);
  // The beam has to have found the joint on its own end object, since the test sets no link
  // between them.
  EXPECT_EQ(beam->_nonBreak1.get(), end);
  ASSERT_NE(end->hinge(), nullptr);
  // An infinite force means that the hinge cannot break while building. Play then puts in the
  // template's 1234.
  EXPECT_TRUE(std::isinf(end->hinge()->breakForce()));
  gui().Play();
  EXPECT_FLOAT_EQ(end->hinge()->breakForce(), 1234);
  EXPECT_FLOAT_EQ(end->hinge()->breakTorque(), 1234);
  HingeJoint* checkerHinge = nullptr;  // the end checker's, beside the simple joint's own
  // The end object carries two hinges, so a plain lookup could return either. The loop picks the
  // one that is not the simple joint's.
  for (auto* h : beam->EndObj->GetComponents<HingeJoint>())
    if (h != end->hinge()) checkerHinge = h;
  ASSERT_NE(checkerHinge, nullptr);
  EXPECT_TRUE(std::isinf(checkerHinge->breakForce())) << "the end checker's forces are not used";
  // Set by hand as if the joint had given way in the run. Returning to building must clear it and
  // make the hinge unbreakable again.
  end->Broken = true;
  gui().Draw();
  Frames(1);
  EXPECT_FALSE(end->Broken);
  EXPECT_TRUE(std::isinf(end->hinge()->breakForce()));
}

TEST_F(JointDetection, TheSimpleEndJointHingesToWhatItEnters) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  // Added to the end of a beam already placed, so its link to the beam is set here and a frame
  // runs before the handler is called.
  auto* simple = beam->EndObj->AddComponent<PointDetect3DNon>();
  simple->BeamSetup.Reset(beam->gameObject());
  Frames(1);
  Collider& node = Other(Tags::kDetectPoint, {-3, 0, 0});
  simple->OnTriggerEnter(node);
  EXPECT_EQ(simple->hinge()->connectedBody(), node.gameObject()->GetComponent<Rigidbody>());
  EXPECT_FALSE(simple->AnchorPointBool);
  Collider& anchor = Other(Tags::kAnchorPoint, {-3, 0, 0});
  simple->OnTriggerEnter(anchor);
  EXPECT_TRUE(simple->AnchorPointBool);
  // The anchor entered just before decides this force. No TargetForce is set in this test.
  simple->Play();
  EXPECT_FLOAT_EQ(simple->hinge()->breakForce(), 10000) << "an end on an anchor";
  Collider& marked = Other(Tags::kDestroy, {-3, 0, 0});
  simple->OnTriggerEnter(marked);
  // Entering a point with this tag is reported on the beam, not on the joint.
  EXPECT_TRUE(beam->Destroy3);
}

// One case of matching a point to a beam: the tag says which side body the point is, and pointX is
// compared with the x of the beam body.
struct Side {
  const char* what;
  const char* tag;
  float pointX;  // the beam body lies at x = -4
  bool joins;
};

TEST_F(JointDetection, ATriggerEndHingesToTheNodeSideItsBeamLiesOn) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  // A kDetectPoint joins at x = -4, level with the body, and not at -3.5. A kDetectPoint1 is the
  // reverse. A beam exactly level with the node therefore joins one side and never both.
  for (Side s : {Side{"left body at the centre's x", Tags::kDetectPoint, -4, true},
                 Side{"left body right of the centre", Tags::kDetectPoint, -3.5f, false},
                 Side{"right body at the centre's x", Tags::kDetectPoint1, -4, false},
                 Side{"right body right of the centre", Tags::kDetectPoint1, -3.5f, true}}) {
    SCOPED_TRACE(s.what);
    auto* end = beam->EndObj->AddComponent<PointDetectSnap3D>();
    end->Beam = beam->BeamObj;
    end->BeamSetup.Reset(beam->gameObject());
    Frames(1);
    Collider& point = Other(s.tag, {s.pointX, 0, 0});
    end->OnTriggerEnter(point);
    // Comparing two truth values covers both outcomes: a case that should not join must leave the
    // hinge unconnected to this point.
    EXPECT_EQ(end->hinge()->connectedBody() == point.gameObject()->GetComponent<Rigidbody>(), s.joins);
    // Each case gets a fresh component, and the frame after the removal keeps the old one from
    // meeting the next point.
    world().Destroy(end);
    Frames(1);
  }
}

TEST_F(JointDetection, AnEndShowsTheHingeMarkedSideIn3DInTheTestRun) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  GameObject* start = beam->StartObj.get();
  auto* snap = start->AddComponent<PointDetectSnap3D>();
  snap->Beam = beam->BeamObj;
  auto* shows = start->AddComponent<PointStartTrig>();
  shows->Snap3D.Reset(snap);
  // Plain empty objects are enough here, since the test looks only at which of them is active.
  for (const char* name : {"joint2D", "joint3DKanan", "joint3DKiri"}) world().CreateObject(name, &start->transform());
  shows->joint2D.Reset(start->transform().Find("joint2D")->gameObject());
  shows->joint3DKanan.Reset(start->transform().Find("joint3DKanan")->gameObject());
  shows->joint3DKiri.Reset(start->transform().Find("joint3DKiri")->gameObject());
  Frames(2);
  snap->VektorOther = -5;  // the last node point entered, left of the beam's centre (-4)
  snap->OnTriggerEnter(Other(Tags::kTrigRed, {-5, 0, 0}));
  // The sign of the distance picks the side: -5 is less than -4, so RedTagKanan is set and
  // joint3DKanan is the one to show later.
  EXPECT_TRUE(snap->RedTagKanan);
  EXPECT_TRUE(shows->joint2D->activeSelf());
  EXPECT_FALSE(shows->joint3DKanan->activeSelf());
  gui().Play();
  // The swap from the flat joint to the 3D one is read after a frame of the run, not straight
  // after Play.
  Frames(1);
  EXPECT_FALSE(shows->joint2D->activeSelf());
  EXPECT_TRUE(shows->joint3DKanan->activeSelf());
  EXPECT_FALSE(shows->joint3DKiri->activeSelf());
}

}  // namespace
}  // namespace tw
