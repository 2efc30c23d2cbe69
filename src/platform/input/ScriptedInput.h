#pragma once
#include <vector>

#include "platform/input/InputSource.h"

namespace tw {

/// Plays back a list of input events at given frames, so tests and tools drive the game
/// through the same input path as a player. Events are delivered in order; an event is
/// due on the first frame whose number is at least its own.
class ScriptedInput : public InputSource {
 public:
  struct Timed {
    int frame;
    InputEvent event;
  };

  void At(int frame, const InputEvent& e);
  /// Pointer press at `from`, moved to `to` over `moveFrames` frames, released there.
  /// Returns the frame after the release.
  int Drag(int startFrame, Vec2 from, Vec2 to, int moveFrames = 4, int button = 0);
  /// Press and release in place on consecutive frames. Returns the frame after.
  int Click(int frame, Vec2 at, int button = 0);
  void Key(int frame, KeyCode key, bool down);

  bool finished() const { return next_ >= events_.size(); }
  int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  void Poll(double realTime, int frame, std::vector<InputEvent>& out) override;

 private:
  std::vector<Timed> events_;  // kept sorted by frame, stable
  size_t next_ = 0;
};

}  // namespace tw
