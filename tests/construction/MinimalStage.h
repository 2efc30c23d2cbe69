#pragma once

namespace tw::test {

/// The smallest valid stage file (code 2C): the stage-file tests change one field of it at a time.
inline const char* kMinimalStage = R"({
  "code": "2C",
  "landscape": {"banks": [[[-9,-5],[-4,-5],[-4,0]], [[4,-5],[9,-5],[4,0]]], "water": -3},
  "anchors": [{"name": "AnchorPoints", "position": [-4, 0]}],
  "grid": {"width": 4, "height": 2},
  "snapAreas": [{"min": [-4, -2], "max": [4, 3]}],
  "finish": {"min": [6, 0], "max": [8, 2]},
  "fall": {"min": [-20, -20], "max": [20, -4]},
  "vehicles": [{"kind": "truck", "position": [-8, 1]}],
  "tuning": {"AutoScore": true, "InputScore": 1000, "MaxPowerRoad": 900}
})";

}  // namespace tw::test
