/*
 * Turns a solution's strokes into timed key and pointer events on a script, each stroke starting
 * at the frame the one before handed on.
 */
#include "app/SolutionReplay.h"

#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "progress/SolutionFile.h"

namespace tw {
namespace {

Vec2 ScreenPointOf(Camera& cam, Vec2 planePoint) {
  Vec3 s = cam.WorldToScreenPoint({planePoint.x, planePoint.y, 0});
  return {s.x, s.y};
}

}  // namespace

int ScheduleStrokes(ScriptedInput& script, Camera& cam, const Solution& solution, int frame) {
  using T = InputEvent::Type;
  for (const auto& stroke : solution.beams) {
    KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + Solution::KeyFor(stroke.kind) - 1);
    script.Key(frame, key, true);
    script.Key(frame + 1, key, false);
    frame += 2;
    // Both ends are projected while scheduling, so the camera must keep this view until the
    // strokes have played.
    Vec2 from = ScreenPointOf(cam, stroke.from), to = ScreenPointOf(cam, stroke.to);
    script.At(frame, {T::PointerMove, from});
    script.At(frame, {T::PointerDown, from, 0});
    constexpr int kMoveFrames = 6;
    for (int i = 1; i <= kMoveFrames; ++i) script.At(frame + i, {T::PointerMove, from + (to - from) * (i / float(kMoveFrames))});
    // Hold still a few frames so the end's trigger contacts settle, as a player's would.
    frame += kMoveFrames + 4;
    script.At(frame, {T::PointerUp, to, 0});
    // A stroke begun at frame 0 presses at 2, moves over 3 to 8, releases at 12 and hands on 15.
    frame += 3;
  }
  return frame;
}

}  // namespace tw
