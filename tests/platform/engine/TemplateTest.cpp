// Templates: deep copies with fresh objects, remapped references, and no life of their own.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

/// A component with plain settings and references inside and outside its template.
class Truss : public Behaviour<Truss> {
 public:
  // Settings.
  float stiffness = 0;             // N/m
  int segments = 0;
  std::string material;
  std::vector<float> lengths;      // m
  Ref<GameObject> deck;            // inside the template
  Ref<Truss> partner;              // inside the template
  std::vector<Ref<GameObject>> anchors;  // one inside, one outside
  Ref<GameObject> ground;          // outside the template
  // Run-time state.
  int awakes = 0;

  // Counts wake-ups, so a template must stay at 0 and a fresh copy of it must show 1.
  void Awake() override { ++awakes; }
  // Instantiate can remap only the references handed to the visitor here. One left out would keep
  // pointing into the template, so a new Ref field needs a line too. Ground is listed although it
  // lies outside, to show that such a target is left as it is.
  void VisitRefs(RefVisitor& v) override {
    v(deck);
    v(partner);
    v(anchors);
    v(ground);
  }
};

// Builds one template tree for the tests: a root with a Truss, a Deck child with a second Truss
// and a probe, and an inactive Hidden child. The two Trusses refer to each other, so copying has
// to cope with a cycle. Member order matters: world is bound to engine, and ground is created
// through world.
class TemplateTest : public ::testing::Test {
 protected:
  CallLog log;
  Engine engine;
  World& world = engine.world();
  GameObject* ground = world.CreateObject("Ground");
  GameObject* tmpl = nullptr;
  GameObject* deck = nullptr;
  Truss* left = nullptr;
  Truss* right = nullptr;

  void SetUp() override {
    tmpl = world.CreateTemplate("Bridge");
    tmpl->set_tag("Span");
    tmpl->set_layer(9);
    tmpl->transform().set_localPosition({1, 2, 3});
    // Being created under a template makes the deck part of it; it needs no marking of its own.
    deck = world.CreateObject("Deck", &tmpl->transform());
    deck->set_tag("Span");
    deck->transform().set_localPosition({0, 0.5f, 0});
    GameObject* hidden = world.CreateObject("Hidden", &tmpl->transform());
    hidden->SetActive(false);
    left = tmpl->AddComponent<Truss>();
    right = deck->AddComponent<Truss>();
    left->stiffness = 1250.5f;
    left->segments = 7;
    left->material = "steel";
    left->lengths = {1, 2.5f, 4};
    left->deck = deck;
    left->partner = right;
    // Mixing an inside and an outside target in one list checks that remapping is decided for each
    // element, not for the whole vector.
    left->anchors = {Ref<GameObject>(deck), Ref<GameObject>(ground)};
    left->ground = ground;
    right->partner = left;
    // Put on the child, so a lifecycle call that reaches down into the template would show up in
    // the log.
    deck->AddComponent<Probe>(&log, "t");
  }
};

TEST_F(TemplateTest, ACopyHasTheSameValuesInFreshObjectsAndComponents) {
  GameObject* copy = world.Instantiate(*tmpl);
  ASSERT_NE(copy, tmpl);
  EXPECT_EQ(copy->name(), "Bridge(Clone)");
  EXPECT_EQ(copy->tag(), "Span");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));
  ASSERT_EQ(copy->transform().childCount(), 2);
  GameObject* copyDeck = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyDeck->name(), "Deck");
  EXPECT_NE(copyDeck, deck);
  // Root (1, 2, 3) plus the deck's own (0, 0.5, 0) gives (1, 2.5, 3), so both local poses were
  // copied.
  EXPECT_EQ(copyDeck->transform().position(), Vec3(1, 2.5f, 3));
  // Child order is kept, which makes index 1 Hidden, and its inactive flag is copied too.
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject()->activeSelf());

  auto* c = copy->GetComponent<Truss>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, left);
  EXPECT_FLOAT_EQ(c->stiffness, 1250.5f);
  EXPECT_EQ(c->segments, 7);
  EXPECT_EQ(c->material, "steel");
  EXPECT_EQ(c->lengths, (std::vector<float>{1, 2.5f, 4}));
  EXPECT_EQ(c->gameObject(), copy);

  // Changing the copy leaves the template alone, and the other way round.
  c->stiffness = 1;
  // Growing the copy's vector would also change the template's size of 3 if the two shared
  // storage.
  c->lengths.push_back(9);
  left->segments = 8;
  EXPECT_FLOAT_EQ(left->stiffness, 1250.5f);
  EXPECT_EQ(left->lengths.size(), 3u);
  EXPECT_EQ(c->segments, 7);
}

TEST_F(TemplateTest, RefsInsideTheTemplatePointInsideTheCopyAndOutsideRefsStay) {
  GameObject* copy = world.Instantiate(*tmpl);
  GameObject* copyDeck = copy->transform().Find("Deck")->gameObject();
  auto* c = copy->GetComponent<Truss>();
  auto* cd = copyDeck->GetComponent<Truss>();
  EXPECT_EQ(c->deck.get(), copyDeck);
  EXPECT_EQ(c->partner.get(), cd);
  // Closes the cycle: each copied Truss points at the other copy and neither at the template.
  EXPECT_EQ(cd->partner.get(), c);
  ASSERT_EQ(c->anchors.size(), 2u);
  EXPECT_EQ(c->anchors[0].get(), copyDeck);
  EXPECT_EQ(c->anchors[1].get(), ground);
  EXPECT_EQ(c->ground.get(), ground);
  // The template's own references are untouched.
  EXPECT_EQ(left->deck.get(), deck);
  EXPECT_EQ(left->partner.get(), right);
}

TEST_F(TemplateTest, TwoCopiesAreIndependentOfEachOther) {
  GameObject* a = world.Instantiate(*tmpl);
  GameObject* b = world.Instantiate(*tmpl);
  auto* ca = a->GetComponent<Truss>();
  auto* cb = b->GetComponent<Truss>();
  EXPECT_NE(ca->deck.get(), cb->deck.get());
  EXPECT_EQ(cb->deck.get(), b->transform().GetChild(0)->gameObject());
  // Taken before the destroy, because ca itself must not be used after the frame below.
  Ref<Truss> refA(ca);
  world.Destroy(a);
  engine.Frame(kFrame);
  EXPECT_FALSE(refA);
  EXPECT_TRUE(cb->deck);
  // Goes from the root's Truss to the deck's and back, so both halves of the second copy outlived
  // the first.
  EXPECT_EQ(cb->partner->partner.get(), cb);
}

TEST_F(TemplateTest, TemplatesAreNeverActiveNeverFoundAndGetNoLifecycleCalls) {
  engine.RunFrames(5);
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_FALSE(deck->activeInHierarchy());
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_TRUE(deck->isTemplate());
  EXPECT_EQ(world.Find("Bridge"), nullptr);
  EXPECT_EQ(world.Find("Deck"), nullptr);
  // Even the searches that take in inactive objects skip templates, so a template is more than a
  // deactivated object.
  EXPECT_EQ(world.FindIncludingInactive("Deck"), nullptr);
  EXPECT_EQ(world.FindWithTag("Span"), nullptr);
  EXPECT_TRUE(world.FindGameObjectsWithTag("Span").empty());
  EXPECT_EQ(world.FindObjectOfType<Truss>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Truss>(true), nullptr);
  EXPECT_TRUE(world.FindObjectsOfType<Truss>(true).empty());
  EXPECT_EQ(left->awakes, 0);
  EXPECT_TRUE(log.lines.empty());
  // The template has no parent either, yet it is not listed among the roots.
  EXPECT_EQ(world.Roots(), (std::vector<GameObject*>{ground}));

  tmpl->SetActive(true);  // asking changes nothing
  engine.RunFrames(2);
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(TemplateTest, TheCopyLivesAndIsFound) {
  GameObject* copy = world.Instantiate(*tmpl);
  // No frame has run, so both calls were made inside Instantiate. Start is left to the next frame.
  EXPECT_EQ(log.Of("t"), (std::vector<std::string>{"Awake", "OnEnable"}));
  EXPECT_EQ(copy->GetComponent<Truss>()->awakes, 1);
  EXPECT_EQ(world.Find("Bridge(Clone)"), copy);
  EXPECT_EQ(world.FindWithTag("Span"), copy);
  // The copied root and its Deck both carry the tag; the template's own two objects are not
  // counted.
  EXPECT_EQ(world.FindGameObjectsWithTag("Span").size(), 2u);
  EXPECT_EQ(world.FindObjectOfType<Truss>(), copy->GetComponent<Truss>());
  engine.Frame(kFrame);
  EXPECT_EQ(log.Count("t.Start"), 1);
  EXPECT_EQ(left->awakes, 0);
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsTheLocalPose) {
  GameObject* holder = world.CreateObject("Holder");
  holder->transform().set_position({10, 0, 0});
  holder->transform().set_localScale({2, 2, 2});
  GameObject* copy = world.Instantiate(*tmpl, &holder->transform());
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));
  // The local pose is read in the holder's space: (10, 0, 0) + 2 * (1, 2, 3) = (12, 4, 6).
  EXPECT_EQ(copy->transform().position(), Vec3(12, 4, 6));
  EXPECT_EQ(holder->transform().GetChild(0), &copy->transform());
}

TEST_F(TemplateTest, InstantiateAtAPositionAndRotationInTheWorld) {
  GameObject* holder = world.CreateObject("Holder");
  holder->transform().set_position({10, 0, 0});
  holder->transform().set_eulerAngles({0, 0, 90});
  Quat q = Quat::Euler(0, 0, 30);
  GameObject* loose = world.Instantiate(*tmpl, Vec3{-4, 5, 0}, q);
  // The given position replaces the template's own (1, 2, 3) and is not added to it.
  EXPECT_EQ(loose->transform().position(), Vec3(-4, 5, 0));
  GameObject* held = world.Instantiate(*tmpl, Vec3{-4, 5, 0}, q, &holder->transform());
  Vec3 p = held->transform().position();
  // Under a rotated holder the world pose is turned into a local one and back, so rounding rules
  // out an exact comparison.
  EXPECT_NEAR(p.x, -4, 1e-5);
  EXPECT_NEAR(p.y, 5, 1e-5);
  EXPECT_NEAR(held->transform().eulerAngles().z, 30, 1e-3);
  // The difference of -60 degrees is reported as 300.
  EXPECT_NEAR(held->transform().localEulerAngles().z, 300, 1e-3);  // 30 - 90
}

TEST_F(TemplateTest, CopyingALiveObjectWakesTheCopyAfresh) {
  GameObject* live = world.Instantiate(*tmpl);
  engine.RunFrames(2);
  // Removes the first copy's Awake, OnEnable and Start, so the lines checked below belong to the
  // second copy alone.
  log.Clear();
  GameObject* again = world.Instantiate(*live, nullptr, /*keepName=*/true);
  // With keepName the name is taken as it stands, without another "(Clone)" at the end.
  EXPECT_EQ(again->name(), "Bridge(Clone)");
  EXPECT_EQ(log.Of("t"), (std::vector<std::string>{"Awake", "OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log.Count("t.Start"), 1);
  // The references of the second copy point into the second copy.
  EXPECT_EQ(again->GetComponent<Truss>()->deck.get(), again->transform().GetChild(0)->gameObject());
}

TEST_F(TemplateTest, InstantiateRunsAwakeAfterTheWholeTreeIsCopied) {
  // Awake of the root already sees the copied children and remapped references.
  class Looker : public Behaviour<Looker> {
   public:
    Ref<GameObject> child;
    bool sawChild = false;
    void VisitRefs(RefVisitor& v) override { v(child); }
    // Comparing the parent tells the two decks apart: a reference not yet remapped would lead to
    // the template's deck, whose parent is the template's transform, and give false.
    void Awake() override { sawChild = child && child->transform().parent() == &transform(); }
  };
  auto* looker = tmpl->AddComponent<Looker>();
  looker->child = deck;
  GameObject* copy = world.Instantiate(*tmpl);
  EXPECT_TRUE(copy->GetComponent<Looker>()->sawChild);
}

TEST_F(TemplateTest, DestroyingATemplateIsImmediate) {
  Ref<GameObject> ref(tmpl);
  // No frame is run before the check, unlike for live objects, which stay until the end of the
  // frame.
  world.Destroy(tmpl);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.lines.empty());  // never awake: no OnDestroy
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(TemplateTest, ACopyMadeInsideATemplateIsPartOfThatTemplate) {
  // Stage templates are assembled from smaller templates.
  GameObject* stage = world.CreateTemplate("Stage");
  // The parent decides: under a template the copy joins that template and gets no Awake, whereas a
  // copy placed in the world wakes at once.
  GameObject* inner = world.Instantiate(*tmpl, &stage->transform());
  EXPECT_TRUE(inner->isTemplate());
  EXPECT_TRUE(inner->transform().GetChild(0)->gameObject()->isTemplate());
  EXPECT_EQ(world.FindIncludingInactive("Bridge(Clone)"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Truss>(true), nullptr);
  engine.RunFrames(2);
  EXPECT_TRUE(log.lines.empty());
  // Copying the stage brings the nested copy to life, remapped into the stage copy.
  GameObject* live = world.Instantiate(*stage);
  GameObject* liveInner = live->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(liveInner->isTemplate());
  EXPECT_TRUE(liveInner->activeInHierarchy());
  // This reference has now been remapped twice, first into the stage template and then into its
  // live copy.
  EXPECT_EQ(liveInner->GetComponent<Truss>()->deck.get(), liveInner->transform().GetChild(0)->gameObject());
  // One pair only, so the copy inside the stage template never woke.
  EXPECT_EQ(log.Of("t"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

class Elsewhere;  // only declared here: listing its Ref must still compile and remap

// Has to stay above the definition of Elsewhere, as VisitRefs is then compiled while that type is
// still incomplete.
class Pointer : public Behaviour<Pointer> {
 public:
  Ref<Elsewhere> target;
  void VisitRefs(RefVisitor& v) override { v(target); }
};

class Elsewhere : public Behaviour<Elsewhere> {};

TEST(TemplateRefTest, RefsToForwardDeclaredTypesAreRemapped) {
  Engine engine;
  GameObject* t = engine.world().CreateTemplate("T");
  auto* e = t->AddComponent<Elsewhere>();
  t->AddComponent<Pointer>()->target = e;
  GameObject* copy = engine.world().Instantiate(*t);
  // Both components sit on the same object, so the copied target must be the Elsewhere of the copy
  // and not the one on the template.
  EXPECT_EQ(copy->GetComponent<Pointer>()->target.get(), copy->GetComponent<Elsewhere>());
}

}  // namespace
}  // namespace tw::test
