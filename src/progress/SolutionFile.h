#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace tw {

class BridgeBeam;

/// A bridge as a list of strokes in drawing order, replayed through pointer input.
struct Solution {
  struct Stroke {
    std::string kind;  ///< road, steel1, steel2, cable, hydraulic, revhydraulic, hinge
    Vec2 from{};
    Vec2 to{};         ///< equals `from` for the hinge-mark tool
  };
  std::string stage;
  std::vector<Stroke> beams;

  /// Reads a solution file; on a problem returns nothing with one line naming file and field.
  static std::optional<Solution> Load(const std::string& path, std::string& error);
  static std::optional<Solution> Parse(const std::string& text, const std::string& fileName, std::string& error);
  /// The key (1..7) that selects `kind` while building; 0 for an unknown kind.
  static int KeyFor(const std::string& kind);
  /// The kind a placed beam is written as (its material flag).
  static const char* KindOf(const BridgeBeam& beam);
};

}  // namespace tw
