// Pointer, key and touch input played back through the engine's frame loop, read the way
// components read it: once per Update.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"

namespace tw {
namespace {

/// What one Update saw.
struct Seen {
  // The clock's frame count during this Update, starting at 0.
  int frame;
  // State of button 0. Down and up are each true for a single frame; held covers the down frame
  // but not the up frame.
  bool down, held, up;
  Vec2 mouse;
  bool keyDown, key, keyUp;
  // Copies of this frame's touches, since the tests look at them only after the run.
  std::vector<Touch> touches;
  float scroll;
};

// Records one entry per Update and judges nothing itself; the tests run all their frames first and
// then search the record.
class InputReader : public Behaviour<InputReader> {
 public:
  std::vector<Seen> frames;
  KeyCode watched = KeyCode::Space;
  void Update() override {
    Input& in = engine().input();
    // Initialised by position, so the order has to match the fields of Seen; the empty braces
    // leave the touches for the loop below.
    Seen s{engine().clock().frameCount(), in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0),
           in.mousePosition(), in.GetKeyDown(watched), in.GetKey(watched), in.GetKeyUp(watched), {},
           in.mouseScrollDelta()};
    for (int i = 0; i < in.touchCount(); ++i) s.touches.push_back(in.GetTouch(i));
    frames.push_back(s);
  }
  // Counts frames, not events: a press reported in two frames would count as 2.
  int CountDown() const { return static_cast<int>(std::count_if(frames.begin(), frames.end(), [](auto& s) { return s.down; })); }
  int CountUp() const { return static_cast<int>(std::count_if(frames.begin(), frames.end(), [](auto& s) { return s.up; })); }
  int FirstDown() const { return First([](const Seen& s) { return s.down; }); }
  int FirstUp() const { return First([](const Seen& s) { return s.up; }); }
  template <class P>
  int First(P p) const {
    for (auto& s : frames)
      if (p(s)) return s.frame;
    // Frames count from 0, so -1 cannot be mistaken for a real one.
    return -1;
  }
};

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  ScriptedInput script;
  InputReader* reader = nullptr;
  void SetUp() override {
    engine.input().AddSource(&script);
    // The source and the reader are both in place before the first frame, so frame 0 is recorded
    // too.
    reader = engine.world().CreateObject("reader")->AddComponent<InputReader>();
  }
  // The frame number serves as the index, which holds because there is one entry per frame from 0
  // on. A frame that was not run makes at() throw.
  const Seen& At(int frame) const { return reader->frames.at(static_cast<size_t>(frame)); }
  // Button 0 is the primary one; fields not set here keep the defaults of InputEvent.
  static InputEvent Pointer(InputEvent::Type t, Vec2 p, int button = 0) {
    InputEvent e;
    e.type = t;
    e.position = p;
    e.button = button;
    return e;
  }
  static InputEvent TouchEvent(InputEvent::Type t, int finger, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.finger = finger;
    e.position = p;
    return e;
  }
};

struct DragCase {
  const char* name;
  // The press falls on the start frame, the moves take the next moveFrames frames, and the release
  // follows one frame later.
  int start, moveFrames;
  Vec2 from, to;
};

class DragTest : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ExactlyOneDownFrameAndOneUpFrameWithTheMovesBetween) {
  const DragCase& tc = GetParam();
  int after = script.Drag(tc.start, tc.from, tc.to, tc.moveFrames);
  // The first frame after the gesture. FourFrames presses at 3, moves in 4 to 7 and releases at 8,
  // so 9 is returned.
  EXPECT_EQ(after, tc.start + tc.moveFrames + 2);
  // Extra frames at the end let a stray second press or release show up in the counts.
  engine.RunFrames(after + 5);
  EXPECT_EQ(reader->CountDown(), 1);
  EXPECT_EQ(reader->CountUp(), 1);
  EXPECT_EQ(reader->FirstDown(), tc.start);
  EXPECT_EQ(reader->FirstUp(), tc.start + tc.moveFrames + 1);
  EXPECT_EQ(At(tc.start).mouse, tc.from);
  for (int f = tc.start; f <= tc.start + tc.moveFrames; ++f) EXPECT_TRUE(At(f).held) << "frame " << f;
  EXPECT_FALSE(At(tc.start + tc.moveFrames + 1).held);
  // Evenly spaced moves, ending at the release point.
  Vec2 mid = At(tc.start + tc.moveFrames / 2).mouse;
  // The same whole-number half picks the frame and the fraction. For FourFrames that is 2 of 4
  // moves, (720, 280); for Short it is 0, the starting point.
  Vec2 expectMid = tc.from + (tc.to - tc.from) * (static_cast<float>(tc.moveFrames / 2) / static_cast<float>(tc.moveFrames));
  EXPECT_NEAR(mid.x, expectMid.x, 1e-3);
  EXPECT_NEAR(mid.y, expectMid.y, 1e-3);
  EXPECT_EQ(At(tc.start + tc.moveFrames).mouse, tc.to);
  // With no further events the pointer stays where it was released.
  EXPECT_EQ(At(after).mouse, tc.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTest,
                         ::testing::Values(DragCase{"Short", 2, 1, {100, 100}, {140, 100}},
                                           DragCase{"FourFrames", 3, 4, {640, 360}, {800, 200}},
                                           DragCase{"FromFrameZero", 0, 10, {0, 0}, {1279, 719}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputTest, ClickGivesDownThenUpOnTheNextFrame) {
  script.Click(4, {50, 60});
  engine.RunFrames(10);
  EXPECT_EQ(reader->FirstDown(), 4);
  EXPECT_EQ(reader->FirstUp(), 5);
  EXPECT_EQ(reader->CountDown(), 1);
  EXPECT_EQ(reader->CountUp(), 1);
}

TEST_F(InputTest, PressAndReleaseQueuedInOneFrameAreSpreadOverTwo) {
  using T = InputEvent::Type;
  script.At(3, Pointer(T::PointerDown, {10, 10}));
  script.At(3, Pointer(T::PointerUp, {10, 10}));
  script.At(3, Pointer(T::PointerDown, {20, 20}));  // a second quick tap in the same poll
  script.At(3, Pointer(T::PointerUp, {20, 20}));
  engine.RunFrames(10);
  // Frame 3 takes only the first press; its release waits for frame 4, the second press for 5 and
  // its release for 6. A component that looks once per Update therefore misses none of them.
  EXPECT_TRUE(At(3).down && At(3).held && !At(3).up);
  EXPECT_TRUE(!At(4).down && !At(4).held && At(4).up);
  EXPECT_TRUE(At(5).down);
  EXPECT_EQ(At(5).mouse, Vec2(20, 20));
  EXPECT_TRUE(At(6).up);
  EXPECT_EQ(reader->CountDown(), 2);
  EXPECT_EQ(reader->CountUp(), 2);
}

TEST_F(InputTest, OtherButtonsDoNotCountAsThePrimary) {
  using T = InputEvent::Type;
  script.At(1, Pointer(T::PointerDown, {5, 5}, 1));
  script.At(2, Pointer(T::PointerUp, {5, 5}, 1));
  script.At(3, Pointer(T::PointerDown, {5, 5}, 7));  // no such button: ignored
  engine.RunFrames(5);
  EXPECT_EQ(reader->CountDown(), 0);
  // Button numbers outside the valid range, above or below, simply read as not pressed.
  EXPECT_FALSE(engine.input().GetMouseButton(7));
  EXPECT_FALSE(engine.input().GetMouseButtonDown(-1));
}

TEST_F(InputTest, KeysHaveOneDownAndOneUpFrame) {
  script.Key(2, KeyCode::Space, true);
  script.Key(2, KeyCode::Space, false);  // same frame: spread
  script.Key(6, KeyCode::Space, true);
  script.Key(9, KeyCode::Space, false);
  engine.RunFrames(12);
  std::vector<int> downs, ups, held;
  for (auto& s : reader->frames) {
    if (s.keyDown) downs.push_back(s.frame);
    if (s.keyUp) ups.push_back(s.frame);
    if (s.key) held.push_back(s.frame);
  }
  EXPECT_EQ(downs, (std::vector<int>{2, 6}));
  EXPECT_EQ(ups, (std::vector<int>{3, 9}));
  // The quick tap is held in frame 2 alone. The long press is held from 6 to 8, and its release
  // frame 9 no longer counts.
  EXPECT_EQ(held, (std::vector<int>{2, 6, 7, 8}));
  EXPECT_FALSE(engine.input().GetKey(KeyCode::Escape));
  EXPECT_FALSE(engine.input().GetKey(KeyCode::Count));  // not a key: false, not a stray read
  EXPECT_FALSE(engine.input().GetKeyDown(static_cast<KeyCode>(1000)));
}

TEST_F(InputTest, ScrollIsPerFrame) {
  InputEvent e;
  e.type = InputEvent::Type::Scroll;
  e.scroll = 1.5f;
  // Unlike presses, scroll events of one frame are not spread out but summed: 1.5 + 1.5 = 3.0, and
  // the next frame starts from 0 again.
  script.At(2, e);
  script.At(2, e);
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(At(2).scroll, 3.0f);
  EXPECT_FLOAT_EQ(At(3).scroll, 0.0f);
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
  using T = InputEvent::Type;
  script.At(1, TouchEvent(T::TouchDown, 0, {100, 100}));
  script.At(1, TouchEvent(T::TouchMove, 0, {110, 100}));  // waits: a touch begins alone in its frame
  script.At(3, TouchEvent(T::TouchMove, 0, {120, 105}));
  script.At(3, TouchEvent(T::TouchMove, 0, {130, 110}));  // two moves in one frame add up
  script.At(3, TouchEvent(T::TouchDown, 1, {500, 500}));  // a second finger
  // The release carries a position of its own, so the ending frame still has a delta: 131 - 130 =
  // 1.
  script.At(5, TouchEvent(T::TouchUp, 0, {131, 110}));
  script.At(6, TouchEvent(T::TouchUp, 1, {500, 500}));
  engine.RunFrames(9);

  struct Expect {
    int frame;
    size_t count;
    TouchPhase phase0;
    // The delta is the movement since the previous frame: in frame 3 the finger goes from (110,
    // 100) to (130, 110), which gives (20, 10).
    Vec2 pos0, delta0;
  };
  // Frame 4 has no events, yet both fingers stay listed, the first as Stationary with a zero
  // delta.
  for (const Expect& e : {Expect{1, 1, TouchPhase::Began, {100, 100}, {0, 0}},
                          Expect{2, 1, TouchPhase::Moved, {110, 100}, {10, 0}},
                          Expect{3, 2, TouchPhase::Moved, {130, 110}, {20, 10}},
                          Expect{4, 2, TouchPhase::Stationary, {130, 110}, {0, 0}},
                          Expect{5, 2, TouchPhase::Ended, {131, 110}, {1, 0}}}) {
    const Seen& s = At(e.frame);
    // Stops the test here on a wrong count, before touches[0] is read from a list that may be
    // empty.
    ASSERT_EQ(s.touches.size(), e.count) << "frame " << e.frame;
    EXPECT_EQ(s.touches[0].fingerId, 0) << "frame " << e.frame;
    EXPECT_EQ(s.touches[0].phase, e.phase0) << "frame " << e.frame;
    EXPECT_EQ(s.touches[0].position, e.pos0) << "frame " << e.frame;
    EXPECT_EQ(s.touches[0].deltaPosition, e.delta0) << "frame " << e.frame;
  }
  // The second finger begins in the same frame as the first one's moves; only later events of the
  // same finger have to wait for its start.
  EXPECT_EQ(At(3).touches[1].phase, TouchPhase::Began);
  // An ended touch is listed once more in its release frame and then dropped. Finger 1 moves up to
  // index 0, so the index does not identify a finger.
  ASSERT_EQ(At(6).touches.size(), 1u);
  EXPECT_EQ(At(6).touches[0].fingerId, 1);
  EXPECT_EQ(At(6).touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(At(7).touches.empty());
}

TEST_F(InputTest, ATapBeginsAndEndsOnConsecutiveFrames) {
  using T = InputEvent::Type;
  // The finger number is 3 although it is the only touch, and it is still found at index 0.
  script.At(2, TouchEvent(T::TouchDown, 3, {10, 20}));
  script.At(2, TouchEvent(T::TouchUp, 3, {10, 20}));
  engine.RunFrames(5);
  ASSERT_EQ(At(2).touches.size(), 1u);
  EXPECT_EQ(At(2).touches[0].phase, TouchPhase::Began);
  ASSERT_EQ(At(3).touches.size(), 1u);
  // The release was queued in frame 2 with the press, but waits a frame so that both phases can be
  // seen.
  EXPECT_EQ(At(3).touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(At(4).touches.empty());
}

TEST_F(InputTest, PushedEventsAreReadLikePolledOnes) {
  engine.RunFrames(2);
  // Frames 0 and 1 have already run, so the event shows up in frame 2, the next one.
  engine.input().Push(Pointer(InputEvent::Type::PointerDown, {7, 8}));
  engine.RunFrames(2);
  EXPECT_EQ(reader->FirstDown(), 2);
  EXPECT_EQ(At(2).mouse, Vec2(7, 8));
}

TEST_F(InputTest, ScriptedEventsAddedLaterStayInFrameOrder) {
  script.Click(8, {1, 1});
  script.Click(2, {2, 2});
  // A click ends one frame after its press, so the later click reaches 9. The click added last
  // ends at 3 and does not lower the result.
  EXPECT_EQ(script.lastFrame(), 9);
  engine.RunFrames(12);
  EXPECT_EQ(reader->CountDown(), 2);
  EXPECT_EQ(reader->FirstDown(), 2);
  // Twelve frames run past the last event at 9, so nothing is left to play.
  EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace tw
