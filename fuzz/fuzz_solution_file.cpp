// Any bytes as a solution file: strokes on grid points within the limits, or one line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "progress/SolutionFile.h"
#include "progress/StageLimits.h"

namespace {
// True when both coordinates are whole numbers at most kCoordinate from zero, the limit itself
// included. 2.0 equals its rounded value and passes; 2.5 does not and fails.
bool OnGrid(tw::Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x == std::nearbyint(p.x) && p.y == std::nearbyint(p.y) &&
         std::abs(p.x) <= tw::StageLimits::kCoordinate && std::abs(p.y) <= tw::StageLimits::kCoordinate;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto solution = tw::Solution::Parse(text, "data/solutions/1A.json", error);
  if (!solution) {
    // A refusal has to explain itself in one line, so an empty reason or a line break aborts,
    // which the fuzzer reports as a crash.
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (solution->beams.size() > tw::StageLimits::kStrokes) std::abort();
  for (const auto& stroke : solution->beams)
    if (!OnGrid(stroke.from) || !OnGrid(stroke.to) || tw::Solution::KeyFor(stroke.kind) == 0) std::abort();
  return 0;
}
