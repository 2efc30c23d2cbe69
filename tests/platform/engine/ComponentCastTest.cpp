// The component cast table: whatever order types are first asked in, however many types
// one table sees and however many threads ask at once, every answer is dynamic_cast's.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

class Plain : public Behaviour<Plain> {};
class Derived : public Behaviour<Derived, Plain> {};
/// A second base after Component, so the cast to it moves the pointer.
class Listener {
 public:
  virtual ~Listener() = default;
  int heard = 0;
};
class Heard : public Behaviour<Heard>, public Listener {
 public:
  double padding[3] = {};
};
class HeardToo : public Behaviour<HeardToo, Plain>, public Listener {};

/// Many distinct component types, more than one table keeps.
template <int N>
class Many : public Behaviour<Many<N>> {};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Many<N>>()), ...);
}

std::vector<std::unique_ptr<Component>> Zoo() {
  std::vector<std::unique_ptr<Component>> zoo;
  zoo.push_back(std::make_unique<Plain>());
  zoo.push_back(std::make_unique<Derived>());
  zoo.push_back(std::make_unique<Heard>());
  zoo.push_back(std::make_unique<HeardToo>());
  AddMany(zoo, std::make_integer_sequence<int, 640>{});
  zoo.push_back(std::make_unique<Heard>());  // a second object of a type seen long before
  zoo.push_back(std::make_unique<Plain>());
  return zoo;
}

/// Compares every component's cast to T with dynamic_cast's, three times over (the first
/// asks fill the table, the later ones read it).
template <class T>
void ExpectSameCasts(const std::vector<std::unique_ptr<Component>>& zoo) {
  for (int round = 0; round < 3; ++round)
    for (const auto& c : zoo) ASSERT_EQ(ComponentCast<T>::From(c.get()), dynamic_cast<T*>(c.get())) << typeid(*c).name();
}

TEST(ComponentCastTest, AnswersAreDynamicCastsForEveryKindOfBaseAndMoreTypesThanSlots) {
  auto zoo = Zoo();
  ExpectSameCasts<Plain>(zoo);     // exact type and a derived one
  ExpectSameCasts<Derived>(zoo);   // only the derived one
  ExpectSameCasts<Listener>(zoo);  // a second base: the pointer moves
  ExpectSameCasts<Heard>(zoo);
  ExpectSameCasts<Many<7>>(zoo);   // 640 other types fill the table: the rest are cast each time
  ExpectSameCasts<Component>(zoo);
}

TEST(ComponentCastTest, ThreadsAskingAtOnceGetDynamicCastsAnswers) {
  auto zoo = Zoo();
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round)
        for (size_t i = 0; i < zoo.size(); ++i) {
          // Each thread walks the zoo from a different place, so first asks overlap.
          Component* c = zoo[(i + static_cast<size_t>(t) * 37) % zoo.size()].get();
          wrong[static_cast<size_t>(t)] += ComponentCast<Listener>::From(c) != dynamic_cast<Listener*>(c);
          wrong[static_cast<size_t>(t)] += ComponentCast<Plain>::From(c) != dynamic_cast<Plain*>(c);
        }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(ComponentCastTest, GetComponentFindsTheFirstMatchOnAnObject) {
  Engine engine;
  GameObject* o = engine.world().CreateObject("O");
  auto* plain = o->AddComponent<Plain>();
  auto* heard = o->AddComponent<HeardToo>();
  EXPECT_EQ(o->GetComponent<Plain>(), plain);
  EXPECT_EQ(o->GetComponent<Listener>(), static_cast<Listener*>(heard));
  EXPECT_EQ(o->GetComponents<Plain>(), (std::vector<Plain*>{plain, heard}));
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(engine.world().FindObjectOfType<Listener>(), static_cast<Listener*>(heard));
}

}  // namespace
}  // namespace tw::test
