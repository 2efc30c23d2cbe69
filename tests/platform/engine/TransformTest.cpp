// World and local poses through parents with rotation and scale.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

// Sets poses on small hierarchies and reads them back through the other space, comparing vectors
// component by component within a tolerance. A shared fixture supplies an engine with a parent and
// a child under it, and the parameterised tests add their own tables of poses, reparenting modes
// or changes. The later part checks that reparenting carries the active state along, and that a
// world pose kept between reads equals one composed afresh from the locals after a change in the
// chain.
void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class TransformTest : public ::testing::Test {
 protected:
  // Declared before the engine so that it is destroyed after it: probes in the engine's world are
  // given its address.
  CallLog log;
  Engine engine;
  // Bound from engine and then used to build parent and child, so the declaration order of these
  // members has to stay.
  World& world = engine.world();
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
};

struct PoseCase {
  const char* name;
  Vec3 parentPosition, parentEuler, parentScale;
  Vec3 childLocal;
  // Parent position plus the rotated, scaled local point. For AllNonUniform, (1, 3, 0) scales to
  // (2, 3, 0), turns by 180° to (-2, -3, 0) and moves by (1, 1, 0) to (-1, -2, 0).
  Vec3 expectedWorld;
};

class ParentPoseTest : public TransformTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ParentPoseTest, LocalToWorldAndBack) {
  const PoseCase& tc = GetParam();
  Transform& p = parent->transform();
  p.set_position(tc.parentPosition);
  p.set_eulerAngles(tc.parentEuler);
  p.set_localScale(tc.parentScale);
  Transform& c = child->transform();
  c.set_localPosition(tc.childLocal);
  ExpectNear(c.position(), tc.expectedWorld);
  // The parent's point conversion has to agree with the child's own world position, and its
  // inverse has to undo it.
  ExpectNear(p.TransformPoint(tc.childLocal), tc.expectedWorld);
  ExpectNear(p.InverseTransformPoint(tc.expectedWorld), tc.childLocal);
  // Writing the world position gives back the same local one.
  c.set_localPosition({});
  // The local position was cleared just before, so what is read back can only come from this
  // write.
  c.set_position(tc.expectedWorld);
  ExpectNear(c.localPosition(), tc.childLocal);
}

// The three rotation cases fix the sense of a positive 90° turn: about z it takes x to y, about y
// it takes z to x, and about x it takes y to z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentPoseTest,
    ::testing::Values(PoseCase{"Translated", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, 3}},
                      PoseCase{"RotatedAboutZ", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      PoseCase{"RotatedAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                      PoseCase{"RotatedAboutX", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
                      PoseCase{"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
                      PoseCase{"All", {5, -1, 2}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {5, 1, 2}},
                      PoseCase{"AllNonUniform", {1, 1, 0}, {0, 0, 180}, {2, 1, 1}, {1, 3, 0}, {-1, -2, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransformTest, RotationsComposeDownTheHierarchy) {
  parent->transform().set_eulerAngles({0, 0, 30});
  child->transform().set_localEulerAngles({0, 0, 45});
  // Turns about the same axis simply add, 30 + 45 = 75. The tolerance is wider because these are
  // degrees, not unit lengths.
  ExpectNear(child->transform().eulerAngles(), {0, 0, 75}, 1e-3f);
  ExpectNear(child->transform().right(), {std::cos(75 * 3.14159265f / 180), std::sin(75 * 3.14159265f / 180), 0});
  // Under a parent at 30°, a world angle of 10° needs a local angle of -20°, which reads back as
  // 340°.
  child->transform().set_eulerAngles({0, 0, 10});
  ExpectNear(child->transform().localEulerAngles(), {0, 0, 340}, 1e-3f);
  ExpectNear(child->transform().TransformDirection({1, 0, 0}), {std::cos(10 * 3.14159265f / 180), std::sin(10 * 3.14159265f / 180), 0});
  ExpectNear(child->transform().InverseTransformDirection(child->transform().TransformDirection({0.3f, 0.4f, 0.5f})),
             {0.3f, 0.4f, 0.5f});
}

TEST_F(TransformTest, LossyScaleMultipliesDownTheChain) {
  parent->transform().set_localScale({2, 3, 1});
  child->transform().set_localScale({0.5f, 2, 4});
  // Scales multiply per component: 2 * 0.5, 3 * 2 and 1 * 4. Neither object is rotated, so their
  // axes line up.
  ExpectNear(child->transform().lossyScale(), {1, 6, 4});
}

class EulerRoundTripTest : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTripTest, DegreesComeBackTheSameInZeroTo360) {
  Vec3 deg = GetParam();
  Engine engine;
  Transform& t = engine.world().CreateObject("t")->transform();
  t.set_localEulerAngles(deg);
  Vec3 back = t.localEulerAngles();
  // fmod keeps the sign of its first argument, so 360 is added and the remainder taken again: -45
  // becomes 315, while 270 becomes 630 and then 270 again.
  auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
  EXPECT_NEAR(back.x, wrap(deg.x), 2e-3);
  EXPECT_NEAR(back.y, wrap(deg.y), 2e-3);
  EXPECT_NEAR(back.z, wrap(deg.z), 2e-3);
  // And the rotation itself is the same.
  EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(deg)), 0.1f);  // Angle itself is only this exact near 0
  // The object is a root, so setting the world angles has to give the same rotation as setting the
  // local ones.
  t.set_eulerAngles(deg);
  EXPECT_LT(Quat::Angle(t.rotation(), Quat::Euler(deg)), 0.1f);  // Angle itself is only this exact near 0
}

// The x angles stay between -60 and 89, short of the 90° pole where y and z turn about the same
// axis and the triple is no longer unique.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTripTest,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{0, 0, 90}, Vec3{0, 0, 270}, Vec3{0, 0, -45},
                                           Vec3{30, 0, 0}, Vec3{0, 120, 0}, Vec3{10, 20, 30}, Vec3{-60, 200, 15},
                                           Vec3{80, 45, 350}, Vec3{89, 10, 20}));

TEST_F(TransformTest, GimbalPoseStillGivesTheSameRotation) {
  Transform& t = child->transform();
  t.set_localEulerAngles({90, 30, 0});
  // At x = 90 many y and z pairs describe one rotation, so the rotations are compared and not the
  // angles.
  EXPECT_LT(Quat::Angle(Quat::Euler(t.localEulerAngles()), Quat::Euler(90, 30, 0)), 0.1f);  // Angle itself is only this exact near 0
}

struct ReparentCase {
  const char* name;
  // True keeps the world pose and recomputes the locals; false keeps the locals, so the new parent
  // moves the object in the world.
  bool worldPositionStays;
};

class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(SetParentTest, KeepsTheWorldPoseOrTheLocalPose) {
  GameObject* holder = world.CreateObject("holder");
  holder->transform().set_position({10, 0, 0});
  holder->transform().set_eulerAngles({0, 0, 90});
  holder->transform().set_localScale({2, 2, 2});
  Transform& t = world.CreateObject("loose")->transform();
  t.set_position({1, 2, 0});
  t.set_eulerAngles({0, 0, 30});
  t.set_localScale({1, 1, 1});

  t.SetParent(&holder->transform(), GetParam().worldPositionStays);
  EXPECT_EQ(t.parent(), &holder->transform());
  if (GetParam().worldPositionStays) {
    ExpectNear(t.position(), {1, 2, 0});
    EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3);
    ExpectNear(t.lossyScale(), {1, 1, 1});
    // The holder doubles everything below it, so the local scale has to drop to 0.5 for the world
    // scale to stay 1.
    ExpectNear(t.localScale(), {0.5f, 0.5f, 0.5f});
  } else {
    ExpectNear(t.localPosition(), {1, 2, 0});
    EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-3);
    ExpectNear(t.localScale(), {1, 1, 1});
    ExpectNear(t.position(), {10 - 4, 2, 0});  // (1,2) turned 90° and doubled: (-4, 2)
  }
  // And back out to the root.
  t.SetParent(nullptr, true);
  // Detaching with the world pose kept moves nothing, so the second case stays at (6, 2, 0), where
  // the holder had put it, and does not return to (1, 2, 0).
  ExpectNear(t.position(), GetParam().worldPositionStays ? Vec3{1, 2, 0} : Vec3{6, 2, 0});
}

INSTANTIATE_TEST_SUITE_P(Cases, SetParentTest, ::testing::Values(ReparentCase{"WorldStays", true}, ReparentCase{"LocalStays", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesAndBack) {
  GameObject* off = world.CreateObject("off");
  off->SetActive(false);
  GameObject* mover = world.CreateObject("mover");
  // Added while the mover is active, so Awake and OnEnable are logged before the move and the
  // reparenting itself adds only OnDisable.
  mover->AddComponent<Probe>(&log, "m");
  mover->transform().SetParent(&off->transform());
  // SetActive was not called on the mover; the inactive parent alone makes it inactive in the
  // hierarchy.
  EXPECT_FALSE(mover->activeInHierarchy());
  EXPECT_EQ(log.Of("m"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
  mover->transform().SetParent(nullptr);
  EXPECT_TRUE(mover->activeInHierarchy());
  EXPECT_EQ(log.Count("m.OnEnable"), 2);
}

TEST_F(TransformTest, TranslateAndRotateMoveThePose) {
  Transform& t = child->transform();
  parent->transform().set_position({1, 0, 0});
  // The parent has no rotation or scale, so a move of 2 along y is the same in local and world
  // space.
  t.Translate({0, 2, 0});
  ExpectNear(t.position(), {1, 2, 0});
  t.Rotate({0, 0, 90});
  // The second quarter turn shows that Rotate adds to the pose; one that replaced it would leave
  // 90.
  t.Rotate({0, 0, 90});
  EXPECT_NEAR(t.localEulerAngles().z, 180, 1e-3);
}

/// The world pose composed from the locals up the chain, with nothing kept.
void FreshWorld(const Transform& t, Vec3& position, Quat& rotation, Vec3& scale) {
  // A root has nothing above it, so its locals are its world pose.
  if (!t.parent()) {
    position = t.localPosition(), rotation = t.localRotation(), scale = t.localScale();
    return;
  }
  // Fills the three outputs with the parent's world pose, which the lines below then turn into
  // this object's own.
  FreshWorld(*t.parent(), position, rotation, scale);
  // Has to come before the next two lines, since it needs the parent's rotation and scale and they
  // overwrite both.
  position = position + rotation * Vec3::Scale(scale, t.localPosition());
  rotation = rotation * t.localRotation();
  scale = Vec3::Scale(scale, t.localScale());
}

struct ChainChange {
  const char* name;
  // A plain function pointer, which lambdas without captures convert to. Each change gets all four
  // transforms and uses the ones it needs.
  void (*apply)(Transform& grand, Transform& mid, Transform& leaf, Transform& other);
};

class KeptWorldPoseTest : public TransformTest, public ::testing::WithParamInterface<ChainChange> {};

// A world pose is kept between reads; each kind of change anywhere up the chain must show in
// the next read, bit for bit what composing afresh gives.
TEST_P(KeptWorldPoseTest, FollowsEveryChangeUpTheChain) {
  Transform& grand = parent->transform();
  Transform& mid = child->transform();
  Transform& leaf = world.CreateObject("leaf", &mid)->transform();
  Transform& other = world.CreateObject("other")->transform();
  // Every level gets its own offset, and rotations and uneven scales are mixed in, so that a stale
  // pose at one level alters the leaf's result.
  grand.set_position({1, 2, 3});
  grand.set_eulerAngles({10, 20, 30});
  grand.set_localScale({2, 1, 0.5f});
  mid.set_localPosition({0.5f, -1, 2});
  mid.set_localEulerAngles({0, 45, 0});
  mid.set_localScale({1, 3, 1});
  leaf.set_localPosition({0.25f, 0.5f, -0.75f});
  other.set_position({-4, 0, 1});
  other.set_eulerAngles({0, 0, 60});
  auto expectFresh = [&](const char* when) {
    Vec3 p, s, fp, fs;
    Quat r, fr;
    leaf.WorldPose(p, r, s);
    FreshWorld(leaf, fp, fr, fs);
    // Compared without a tolerance, so a slightly stale pose cannot pass as rounding. This also
    // ties FreshWorld to the same order of float operations as the engine.
    EXPECT_TRUE(p == fp && r.x == fr.x && r.y == fr.y && r.z == fr.z && r.w == fr.w && s == fs) << GetParam().name << ", " << when;
    EXPECT_EQ(leaf.TransformPoint({1, 1, 1}), fp + fr * Vec3::Scale(fs, {1, 1, 1})) << GetParam().name << ", " << when;
    // The separate getters have to agree with the combined WorldPose read above.
    const Quat q = leaf.rotation();
    EXPECT_TRUE(leaf.position() == fp && q.x == fr.x && q.y == fr.y && q.z == fr.z && q.w == fr.w && leaf.lossyScale() == fs)
        << GetParam().name << ", " << when;
  };
  expectFresh("before");  // composed and kept at every level
  expectFresh("kept");
  // Applied only after the pose has been read twice: without a kept pose there would be nothing
  // stale to catch.
  GetParam().apply(grand, mid, leaf, other);
  expectFresh("after");
}

// Only the leaf is read, so changes to the top object have to reach two levels down. Reparenting
// is covered with the world pose kept and with the locals kept.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldPoseTest,
    ::testing::Values(
        ChainChange{"GrandMoves", [](Transform& g, Transform&, Transform&, Transform&) { g.set_localPosition({7, 0, 0}); }},
        ChainChange{"GrandTurns", [](Transform& g, Transform&, Transform&, Transform&) { g.set_rotation(Quat::Euler(0, 0, 5)); }},
        ChainChange{"GrandScales", [](Transform& g, Transform&, Transform&, Transform&) { g.set_localScale({1, 1, 1}); }},
        ChainChange{"MidSimulated", [](Transform&, Transform& m, Transform&, Transform&) { m.SetSimulatedPose({3, 3, 3}, Quat::Euler(0, 90, 0)); }},
        ChainChange{"MidPlaced", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPositionAndRotation({0, 1, 0}, Quat::Euler(30, 0, 0)); }},
        ChainChange{"LeafMoves", [](Transform&, Transform&, Transform& l, Transform&) { l.set_position({9, 9, 9}); }},
        ChainChange{"LeafScales", [](Transform&, Transform&, Transform& l, Transform&) { l.set_localScale({2, 2, 2}); }},
        ChainChange{"MidToRoot", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        ChainChange{"MidUnderOther", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        ChainChange{"LeafUnderOther", [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tw::test
