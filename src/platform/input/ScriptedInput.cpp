/*
 * Keeps a timeline of input events sorted by frame and hands them out through Poll. The helpers
 * build gestures out of At, and next_ splits the events already delivered from those still to
 * come.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace tw {

void ScriptedInput::At(int frame, const InputEvent& e) {
  // Searches only the undelivered part, so next_ stays valid; upper_bound puts an event after
  // others of the same frame, keeping the order of the calls.
  auto pos = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), frame,
                              [](int f, const Timed& t) { return f < t.frame; });
  events_.insert(pos, Timed{frame, e});
}

int ScriptedInput::Drag(int startFrame, Vec2 from, Vec2 to, int moveFrames, int button) {
  using T = InputEvent::Type;
  At(startFrame, {T::PointerMove, from});
  At(startFrame, {T::PointerDown, from, button});
  // At least one step, which also keeps the division below from dividing by zero.
  int steps = std::max(moveFrames, 1);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    At(startFrame + i, {T::PointerMove, from + (to - from) * t});
  }
  // With startFrame 10 and moveFrames 4, the press is at 10, the moves at 11 to 14 and the release
  // at 15; 16 is returned.
  At(startFrame + steps + 1, {T::PointerUp, to, button});
  return startFrame + steps + 2;
}

int ScriptedInput::Click(int frame, Vec2 at, int button) {
  using T = InputEvent::Type;
  At(frame, {T::PointerMove, at});
  At(frame, {T::PointerDown, at, button});
  At(frame + 1, {T::PointerUp, at, button});
  return frame + 2;
}

void ScriptedInput::Key(int frame, KeyCode key, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = key;
  At(frame, e);
}

void ScriptedInput::Poll(double, int frame, std::vector<InputEvent>& out) {
  while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
}

}  // namespace tw
