// Finding objects: by name, tag and component type in the world; by name path and
// index under a transform; sibling order; and when destroyed objects stop being found.
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

class Marker : public Behaviour<Marker> {
 public:
  int id = 0;
};

class SubMarker : public Behaviour<SubMarker, Marker> {};

/// A small authored-like scene:
///   Audio (tag Sound)                 Panel
///   Canvas                              ├─ Bars        (inactive)
///     └─ Group                          │    ├─ Bar1
///          ├─ A (tag Sound, Marker 1)   │    └─ Bar2   (Marker 3)
///          └─ B (Marker 2)              └─ Bars        (second of the same name)
class FindTest : public ::testing::Test {
 protected:
  Engine engine;
  World& world = engine.world();
  GameObject* audio = world.CreateObject("Audio");
  GameObject* canvas = world.CreateObject("Canvas");
  GameObject* group = world.CreateObject("Group", &canvas->transform());
  GameObject* a = world.CreateObject("A", &group->transform());
  GameObject* b = world.CreateObject("B", &group->transform());
  GameObject* panel = world.CreateObject("Panel");
  GameObject* bars = world.CreateObject("Bars", &panel->transform());
  GameObject* bar1 = world.CreateObject("Bar1", &bars->transform());
  GameObject* bar2 = world.CreateObject("Bar2", &bars->transform());
  GameObject* bars2 = world.CreateObject("Bars", &panel->transform());

  void SetUp() override {
    audio->set_tag("Sound");
    a->set_tag("Sound");
    a->AddComponent<Marker>()->id = 1;
    b->AddComponent<Marker>()->id = 2;
    bar2->AddComponent<Marker>()->id = 3;
    bars->SetActive(false);
  }
};

struct NameCase {
  const char* query;
  const char* expected;  // null: not found
};

class FindByNameTest : public FindTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FindByNameTest, OnlyActiveObjects) {
  GameObject* found = world.Find(GetParam().query);
  if (!GetParam().expected) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), GetParam().expected);
    EXPECT_TRUE(found->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindByNameTest,
                         ::testing::Values(NameCase{"Audio", "Audio"}, NameCase{"A", "A"}, NameCase{"Group", "Group"},
                                           NameCase{"Bar1", nullptr},  // under an inactive parent
                                           NameCase{"Bars", "Bars"},   // the active one of the two
                                           NameCase{"audio", nullptr}, NameCase{"", nullptr}),
                         [](const auto& param) {
                           std::string n = param.param.query;
                           return n.empty() ? std::string("Empty") : n;
                         });

TEST_F(FindTest, FoundBarsIsTheActiveSecondOne) { EXPECT_EQ(world.Find("Bars"), bars2); }

TEST_F(FindTest, ByTagFirstAndAllActiveInCreationOrder) {
  EXPECT_EQ(world.FindWithTag("Sound"), audio);
  EXPECT_EQ(world.FindGameObjectsWithTag("Sound"), (std::vector<GameObject*>{audio, a}));
  audio->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Sound"), a);
  EXPECT_EQ(world.FindGameObjectsWithTag("Sound"), (std::vector<GameObject*>{a}));
  EXPECT_EQ(world.FindWithTag("Untagged"), canvas);
  EXPECT_EQ(world.FindWithTag("Missing"), nullptr);
}

TEST_F(FindTest, ByComponentTypeActiveAndEnabledUnlessAsked) {
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 1);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);  // 3 is under the inactive Bars
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 3u);
  a->GetComponent<Marker>()->set_enabled(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true)->id, 1);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
}

TEST_F(FindTest, ARetaggedObjectIsFoundByItsNewTagOnly) {
  EXPECT_EQ(world.FindGameObjectsWithTag("Sound"), (std::vector<GameObject*>{audio, a}));
  audio->set_tag("Music");
  b->set_tag("Sound");
  EXPECT_EQ(world.FindGameObjectsWithTag("Sound"), (std::vector<GameObject*>{a, b}));
  EXPECT_EQ(world.FindWithTag("Music"), audio);
  GameObject* late = world.CreateObject("Late");
  late->set_tag("Music");
  EXPECT_EQ(world.FindGameObjectsWithTag("Music"), (std::vector<GameObject*>{audio, late}));
}

// The type lists follow the scene between finds instead of being made anew: after any mix
// of components joining (added, copied from a template) and leaving (destroyed at the end
// of a frame or at once, alone or with their object), a find returns exactly the
// components of that type in creation order. A component made where a destroyed one was
// often gets its address, which the lists must not confuse.
TEST(FindByTypeTest, ListsFollowJoinsAndLeavesBetweenFinds) {
  Engine engine;
  World& world = engine.world();
  GameObject* holder = world.CreateObject("Holder");
  GameObject* copied = world.CreateTemplate("Copied");
  copied->AddComponent<SubMarker>();
  std::vector<Marker*> expected;  // every Marker in the scene, in creation order
  std::mt19937 rng(11);
  auto pick = [&] { return expected[rng() % expected.size()]; };
  for (int step = 0; step < 600; ++step) {
    switch (expected.empty() ? rng() % 3 : rng() % 6) {
      case 0: expected.push_back(world.CreateObject("M", &holder->transform())->AddComponent<Marker>()); break;
      case 1: expected.push_back(world.CreateObject("S", &holder->transform())->AddComponent<SubMarker>()); break;
      case 2: expected.push_back(world.Instantiate(*copied, &holder->transform())->GetComponent<SubMarker>()); break;
      case 3: {
        Marker* gone = pick();
        std::erase(expected, gone);
        world.DestroyImmediate(gone->gameObject());
        break;
      }
      case 4: {
        Marker* gone = pick();
        std::erase(expected, gone);
        world.Destroy(gone);
        world.ProcessDestroys();
        break;
      }
      case 5: holder->AddComponent<Probe>(); break;  // another type joins
    }
    if (rng() % 3 == 0) {
      ASSERT_EQ(world.FindObjectsOfType<Marker>(true), expected) << "step " << step;
    }
    if (rng() % 5 == 0) {
      auto subs = std::count_if(expected.begin(), expected.end(), [](Marker* m) { return dynamic_cast<SubMarker*>(m) != nullptr; });
      ASSERT_EQ(world.FindObjectsOfType<SubMarker>(true).size(), static_cast<size_t>(subs)) << "step " << step;
    }
  }
  // More joins than the world keeps a record of between two finds.
  ASSERT_EQ(world.FindObjectsOfType<Marker>(true), expected);
  for (int i = 0; i < 17000; ++i) expected.push_back(holder->AddComponent<Marker>());
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true), expected);
}

TEST(FindByTypeTest, ActiveFindsFollowActivationEnabledFlagsAndParentsBetweenFinds) {
  Engine engine;
  World& world = engine.world();
  std::vector<GameObject*> groups;
  for (int i = 0; i < 4; ++i) groups.push_back(world.CreateObject("G"));
  std::vector<Marker*> all;
  for (int i = 0; i < 40; ++i) all.push_back(world.CreateObject("M", &groups[i % 4]->transform())->AddComponent<Marker>());
  auto brute = [&] {  // what a find must say: the markers active and enabled now, in creation order
    std::vector<Marker*> out;
    for (Marker* m : all)
      if (m->isActiveAndEnabled()) out.push_back(m);
    return out;
  };
  std::mt19937 rng(5);
  for (int step = 0; step < 800; ++step) {
    switch (rng() % 5) {
      case 0: all[rng() % all.size()]->gameObject()->SetActive(rng() % 2 == 0); break;
      case 1: all[rng() % all.size()]->set_enabled(rng() % 2 == 0); break;
      case 2: groups[rng() % groups.size()]->SetActive(rng() % 2 == 0); break;  // a whole branch
      case 3: all[rng() % all.size()]->transform().SetParent(&groups[rng() % groups.size()]->transform()); break;
      case 4: break;  // nothing changes: the kept list answers
    }
    if (rng() % 2 == 0) {
      ASSERT_EQ(world.FindObjectsOfType<Marker>(), brute()) << "step " << step;
    } else {
      std::vector<Marker*> seen;
      world.ForEachObjectOfType<Marker>([&](Marker* m) { return seen.push_back(m), true; });
      ASSERT_EQ(seen, brute()) << "step " << step;
    }
  }
}

TEST(FindByNameTest, NameFindsFollowRenamesCopiesDestroysAndActivation) {
  Engine engine;
  World& world = engine.world();
  GameObject* first = world.CreateObject("Manager");
  EXPECT_EQ(world.Find("Manager"), first);
  first->set_name("Old");  // the kept list for "Manager" must not answer with it
  EXPECT_EQ(world.Find("Manager"), nullptr);
  EXPECT_EQ(world.Find("Old"), first);
  GameObject* later = world.CreateObject("Manager");
  EXPECT_EQ(world.Find("Manager"), later);
  first->set_name("Manager");  // made first, so found first again
  EXPECT_EQ(world.Find("Manager"), first);
  first->SetActive(false);
  EXPECT_EQ(world.Find("Manager"), later);
  GameObject* copy = world.Instantiate(*later);
  EXPECT_EQ(world.Find("Manager(Clone)"), copy);
  world.DestroyImmediate(later);
  EXPECT_EQ(world.Find("Manager"), nullptr);
  first->SetActive(true);
  EXPECT_EQ(world.Find("Manager"), first);
}

TEST_F(FindTest, FindIncludingInactiveSeesInactiveSceneObjects) {
  EXPECT_EQ(world.FindIncludingInactive("Bar1"), bar1);
  EXPECT_EQ(world.FindIncludingInactive("Bars"), bars);
}

struct PathCase {
  const char* from;  // "Canvas" or "Panel"
  const char* path;
  const char* expected;  // null: none
};

class TransformFindTest : public FindTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TransformFindTest, ChildByNameOrPathIncludingInactive) {
  const PathCase& tc = GetParam();
  GameObject* from = std::string(tc.from) == "Canvas" ? canvas : panel;
  Transform* t = from->transform().Find(tc.path);
  if (!tc.expected) {
    EXPECT_EQ(t, nullptr);
  } else {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name(), tc.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformFindTest,
                         ::testing::Values(PathCase{"Canvas", "Group", "Group"}, PathCase{"Canvas", "Group/B", "B"},
                                           PathCase{"Canvas", "A", nullptr},  // not a direct child
                                           PathCase{"Canvas", "Group/C", nullptr},
                                           PathCase{"Panel", "Bars/Bar2", "Bar2"},  // inactive parent counts
                                           PathCase{"Panel", "Bars", "Bars"},       // first of the same name
                                           PathCase{"Canvas", "", nullptr}, PathCase{"Canvas", "Group/", "Group"}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(FindTest, FirstOfTwoSameNamedChildrenIsTheInactiveOne) {
  EXPECT_EQ(panel->transform().Find("Bars"), &bars->transform());
}

TEST_F(FindTest, ChildByIndexInSiblingOrderIncludingInactive) {
  EXPECT_EQ(panel->transform().childCount(), 2);
  EXPECT_EQ(panel->transform().GetChild(0), &bars->transform());
  EXPECT_EQ(panel->transform().GetChild(1), &bars2->transform());
  EXPECT_EQ(panel->transform().GetChild(2), nullptr);
  EXPECT_EQ(panel->transform().GetChild(-1), nullptr);
  EXPECT_EQ(bars->transform().GetChild(1)->gameObject(), bar2);
  EXPECT_EQ(bar2->transform().GetSiblingIndex(), 1);

  bar2->transform().SetSiblingIndex(0);
  EXPECT_EQ(bars->transform().GetChild(0)->gameObject(), bar2);
  EXPECT_EQ(bar1->transform().GetSiblingIndex(), 1);
  bar2->transform().SetAsLastSibling();
  EXPECT_EQ(bars->transform().GetChild(1)->gameObject(), bar2);
  bar2->transform().SetSiblingIndex(99);  // clamped
  EXPECT_EQ(bar2->transform().GetSiblingIndex(), 1);
}

TEST_F(FindTest, ComponentsInChildrenAndParents) {
  EXPECT_EQ(canvas->GetComponentInChildren<Marker>()->id, 1);
  EXPECT_EQ(canvas->GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(panel->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(panel->GetComponentInChildren<Marker>(true)->id, 3);
  EXPECT_EQ(a->GetComponentInParent<Marker>()->id, 1);
  EXPECT_EQ(group->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(FindTest, ReparentingMovesTheObjectToTheEndOfTheNewParentsChildren) {
  a->transform().SetParent(&panel->transform());
  EXPECT_EQ(group->transform().childCount(), 1);
  EXPECT_EQ(panel->transform().GetChild(2), &a->transform());
  EXPECT_TRUE(a->transform().IsChildOf(&panel->transform()));
  EXPECT_FALSE(a->transform().IsChildOf(&canvas->transform()));
  // A cycle is refused.
  canvas->transform().SetParent(&b->transform());
  EXPECT_EQ(canvas->transform().parent(), nullptr);
}

TEST_F(FindTest, ADestroyedObjectIsFoundUntilTheEndOfTheFrameOnly) {
  Ref<GameObject> ref(a);
  world.Destroy(group);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(a->destroy_pending());
  EXPECT_EQ(world.Find("A"), a);
  EXPECT_EQ(canvas->transform().childCount(), 1);
  engine.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.Find("A"), nullptr);
  EXPECT_EQ(world.Find("Group"), nullptr);
  EXPECT_EQ(canvas->transform().childCount(), 0);
  EXPECT_EQ(world.FindGameObjectsWithTag("Sound"), (std::vector<GameObject*>{audio}));
}

TEST_F(FindTest, DestroyImmediateClearsRefsAtOnce) {
  Ref<Marker> ref(b->GetComponent<Marker>());
  world.DestroyImmediate(b);
  EXPECT_FALSE(ref);
  EXPECT_EQ(group->transform().childCount(), 1);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

struct CountingSystem : EngineSystem {};
struct LoudSystem : CountingSystem {};
struct QuietSystem : EngineSystem {};

TEST(FindSystemTest, AnswersFollowTheSystemsAddedAndCleared) {
  // Answers are kept between asks: a miss must not outlive the system added after it,
  // nor a hit the clearing of the systems.
  Engine engine;
  EXPECT_EQ(engine.GetSystem<CountingSystem>(), nullptr);
  auto* quiet = engine.AddSystem<QuietSystem>();
  EXPECT_EQ(engine.GetSystem<CountingSystem>(), nullptr);
  auto* loud = engine.AddSystem<LoudSystem>();
  EXPECT_EQ(engine.GetSystem<CountingSystem>(), loud);  // the first that is one, derived too
  EXPECT_EQ(engine.GetSystem<LoudSystem>(), loud);
  EXPECT_EQ(engine.GetSystem<QuietSystem>(), quiet);
  auto* second = engine.AddSystem<CountingSystem>();
  EXPECT_EQ(engine.GetSystem<CountingSystem>(), loud);
  EXPECT_NE(second, loud);
  engine.ClearSystems();
  EXPECT_EQ(engine.GetSystem<CountingSystem>(), nullptr);
  EXPECT_EQ(engine.GetSystem<QuietSystem>(), nullptr);
}

}  // namespace
}  // namespace tw::test
