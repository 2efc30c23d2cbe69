#pragma once

namespace tw {

class Camera;
class ScriptedInput;
struct Solution;

/// Schedules the strokes of `solution` on `script` from `frame` on, as a player would draw
/// them: the material's key, a press on the stroke's start, a drag to its end, a short hold
/// and the release. Returns the frame after the last release.
int ScheduleStrokes(ScriptedInput& script, Camera& cam, const Solution& solution, int frame);

}  // namespace tw
