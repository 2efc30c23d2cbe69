// Delayed and repeating calls of a component's methods by name.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

/// Records the game time of each call of its two named methods.
class Bell : public Behaviour<Bell> {
 public:
  std::vector<double> rings, knocks;
  // The table is a function-local static, built on the first call and shared by all Bells, so the
  // returned pointer stays valid after a Bell is destroyed. It holds member pointers by name and
  // nothing about one object.
  const MethodTable* Methods() const override {
    static const MethodTable table = MakeMethods<Bell>({{"Ring", &Bell::Ring}, {"Knock", &Bell::Knock}});
    return &table;
  }
  void Ring() { rings.push_back(engine().clock().time()); }
  void Knock() { knocks.push_back(engine().clock().time()); }
};

// The engine must be declared before the bell, because members are initialised in that order and
// the bell is made in the engine's world. The world owns the bell, so the raw pointer must not be
// used after a destroy.
class InvokeTest : public ::testing::Test {
 protected:
  Engine engine;
  Bell* bell = engine.world().CreateObject("bell")->AddComponent<Bell>();
};

struct CallCase {
  const char* name;
  float delay, repeat;  // repeat < 0: once
  int frames;           // 1/60 s frames run
  std::vector<double> expectedTimes;
};

class InvokeTimingTest : public InvokeTest, public ::testing::WithParamInterface<CallCase> {};

// Calls happen on frames, so a call may land up to one frame from its ideal time, and the
// tolerance is 1/60 s plus a little for rounding. The count is asserted first so the loop cannot
// index past either list.
TEST_P(InvokeTimingTest, CallsComeAtTheirGameTimes) {
  const CallCase& tc = GetParam();
  if (tc.repeat < 0)
    bell->Invoke("Ring", tc.delay);
  else
    bell->InvokeRepeating("Ring", tc.delay, tc.repeat);
  engine.RunFrames(tc.frames);
  ASSERT_EQ(bell->rings.size(), tc.expectedTimes.size());
  for (size_t i = 0; i < tc.expectedTimes.size(); ++i)
    EXPECT_NEAR(bell->rings[i], tc.expectedTimes[i], 1.0 / 60 + 1e-6) << "call " << i;
}

// Frame counts decide how many repeats fit. 180 frames are 3 s, so calls at 0.5, 1.5 and 2.5 fit
// and the one at 3.5 does not.
INSTANTIATE_TEST_SUITE_P(Cases, InvokeTimingTest,
                         ::testing::Values(CallCase{"OnceAfterHalfASecond", 0.5f, -1, 120, {0.5}},
                                           CallCase{"OnceAtOnce", 0.0f, -1, 10, {1.0 / 60}},
                                           CallCase{"RepeatEverySecond", 0.5f, 1.0f, 180, {0.5, 1.5, 2.5}},
                                           CallCase{"RepeatFromTheStart", 0.0f, 0.25f, 60, {1.0 / 60, 0.25, 0.5, 0.75, 1.0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InvokeTest, IsInvokingAndCancelInvoke) {
  bell->InvokeRepeating("Ring", 0.1f, 0.1f);
  bell->Invoke("Knock", 5.0f);
  EXPECT_TRUE(bell->IsInvoking("Ring"));
  EXPECT_TRUE(bell->IsInvoking("Knock"));
  EXPECT_FALSE(bell->IsInvoking("Nothing"));
  // With delay and repeat both 0.1 s, the calls due by 0.5 s are 0.1, 0.2, 0.3, 0.4 and 0.5, which
  // makes five.
  engine.RunFrames(30);  // 0.5 s
  EXPECT_EQ(bell->rings.size(), 5u);

  bell->CancelInvoke("Ring");
  EXPECT_FALSE(bell->IsInvoking("Ring"));
  EXPECT_TRUE(bell->IsInvoking("Knock"));
  engine.RunFrames(30);
  EXPECT_EQ(bell->rings.size(), 5u);

  bell->InvokeRepeating("Ring", 0.1f, 0.1f);
  bell->CancelInvoke();
  EXPECT_FALSE(bell->IsInvoking("Ring"));
  EXPECT_FALSE(bell->IsInvoking("Knock"));
  // Ten more seconds pass the 5 s at which Knock was due, so an empty list shows that the cancel
  // without a name dropped it too.
  engine.RunFrames(600);
  EXPECT_EQ(bell->rings.size(), 5u);
  EXPECT_TRUE(bell->knocks.empty());
}

TEST_F(InvokeTest, AOneShotCallIsNoLongerPendingAfterItRan) {
  bell->Invoke("Ring", 0.2f);
  // 0.2 s is 12 frames; the thirteenth leaves room for rounding.
  engine.RunFrames(13);
  EXPECT_EQ(bell->rings.size(), 1u);
  EXPECT_FALSE(bell->IsInvoking("Ring"));
}

TEST_F(InvokeTest, CallsGoOnWhileDisabledOrInactiveAndStopWhenDestroyed) {
  bell->InvokeRepeating("Ring", 0.0f, 0.5f);
  bell->set_enabled(false);
  engine.RunFrames(60);
  EXPECT_EQ(bell->rings.size(), 3u);  // 0, 0.5, 1.0
  bell->gameObject()->SetActive(false);
  engine.RunFrames(60);
  EXPECT_EQ(bell->rings.size(), 5u);  // 1.5, 2.0
  bell->gameObject()->SetActive(true);
  // After the next frame the bell pointer dangles, so from there the test asks the world and not
  // the bell.
  engine.world().Destroy(bell->gameObject());
  engine.Frame(kFrame);
  engine.RunFrames(120);  // the bell is gone; nothing is called on it
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(InvokeTest, UnknownMethodNamesGiveAnErrorLineNotACrash) {
  LogCapture capture;
  bell->Invoke("Rnig", 0.0f);
  // The trailing space matters: names must match whole.
  bell->InvokeRepeating("Ring ", 0.0f, 0.1f);
  engine.RunFrames(12);
  EXPECT_TRUE(bell->rings.empty());
  EXPECT_TRUE(capture.HasError("'Rnig'"));
  EXPECT_TRUE(capture.HasError("'Ring '"));
  EXPECT_TRUE(capture.HasError("'bell'"));  // says which object
  // SendMessage calls the method at once, with no frame in between, and returns whether the name
  // was found.
  EXPECT_FALSE(bell->SendMessage("Nope"));
  EXPECT_TRUE(bell->SendMessage("Knock"));
  EXPECT_EQ(bell->knocks.size(), 1u);
}

TEST_F(InvokeTest, AComponentWithoutMethodsAnswersEveryNameWithAnError) {
  LogCapture capture;
  Probe* p = bell->gameObject()->AddComponent<Probe>();
  EXPECT_FALSE(p->SendMessage("Ring"));
  EXPECT_EQ(capture.errors.size(), 1u);
}

TEST_F(InvokeTest, ACalledMethodMayScheduleAndCancelCalls) {
  class Chain : public Behaviour<Chain> {
   public:
    int steps = 0;
    const MethodTable* Methods() const override {
      static const MethodTable table = MakeMethods<Chain>({{"Step", &Chain::Step}});
      return &table;
    }
    void Step() {
      // The first and second steps schedule another and the third does not, so calls come near 0,
      // 0.1 and 0.2 s. Running a full second would reveal a fourth.
      if (++steps < 3) Invoke("Step", 0.1f);
    }
  };
  auto* chain = bell->gameObject()->AddComponent<Chain>();
  chain->Invoke("Step", 0.0f);
  engine.RunFrames(60);
  EXPECT_EQ(chain->steps, 3);
  EXPECT_FALSE(chain->IsInvoking("Step"));
}

}  // namespace
}  // namespace tw::test
