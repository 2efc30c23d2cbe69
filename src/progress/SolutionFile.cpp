/*
 * Turns solution text into a list of strokes, checking every field on the way. Load reads the file
 * within a size limit and hands the text to Parse. The field checks throw FieldError, which Parse
 * catches and turns into one line with file and field. The first bad field discards the strokes
 * read so far, so a caller gets a whole solution or none.
 */
#include "progress/SolutionFile.h"

#include <cmath>

#include "construction/BridgeBeam.h"
#include "progress/StageLimits.h"
#include "shared/JsonFields.h"
#include "shared/JsonInput.h"
#include "shared/StageCode.h"
#include "shared/TextFile.h"

namespace tw {
namespace {

using namespace JsonFields;

/// A stroke's end: a joint point of the grid, so whole numbers within the coordinate limit.
/// A point between grid lines or far outside would be snapped somewhere the author never meant.
Vec2 GridPoint(const json& v, const std::string& field) {
  Vec2 p = JsonFields::Point(v, field, StageLimits::kCoordinate);
  // A coordinate of 2.5 differs from its rounded value and is refused, while 2 passes.
  if (p.x != std::nearbyint(p.x) || p.y != std::nearbyint(p.y))
    throw FieldError{field, "is [" + Show(p.x) + ", " + Show(p.y) + "], not a grid point (whole numbers)"};
  return p;
}

}  // namespace

// The key is the place in the list plus one: "cable" at index 3 gives 4. Reordering the list
// changes the keys.
int Solution::KeyFor(const std::string& kind) {
  static const char* kKinds[] = {"road", "steel1", "steel2", "cable", "hydraulic", "revhydraulic", "hinge"};
  for (int i = 0; i < 7; ++i)
    if (kind == kKinds[i]) return i + 1;
  return 0;
}

// A beam with none of the tested flags counts as steel1. "hinge" is never returned.
const char* Solution::KindOf(const BridgeBeam& b) {
  if (b.Road) return "road";
  if (b.Steel2) return "steel2";
  if (b.CableBeam) return "cable";
  if (b.Hydraulic) return "hydraulic";
  if (b.RevHydraulic) return "revhydraulic";
  return "steel1";
}

std::optional<Solution> Solution::Load(const std::string& path, std::string& error) {
  auto text = ReadTextFile(path, error, StageLimits::kFileBytes);
  return text ? Parse(*text, path, error) : std::nullopt;
}

std::optional<Solution> Solution::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  auto root = JsonInput::Parse(text, fileName, error);
  if (!root) return std::nullopt;
  if (!root->is_object()) {
    error = fileName + ": is not a JSON object";
    return std::nullopt;
  }
  Solution s;
  try {
    const json& stage = Need(*root, "stage", "");
    if (!stage.is_string() || !StageCode::Parse(stage.get<std::string>()))
      throw FieldError{"stage", "must be a stage code such as \"1A\""};
    s.stage = stage.get<std::string>();
    const json& beams = List(Need(*root, "beams", ""), "beams", 0, StageLimits::kStrokes);
    for (size_t i = 0; i < beams.size(); ++i) {
      const json& b = beams[i];
      std::string field = At("beams", i);
      JsonFields::Object(b, field);
      Stroke st;
      auto kind = b.find("kind");
      // The type test must come before get, which throws the JSON library's own exception on a
      // non-string, and the catch below takes only FieldError.
      if (kind == b.end() || !kind->is_string() || KeyFor(kind->get<std::string>()) == 0)
        throw FieldError{field + ".kind", "must be one of road, steel1, steel2, cable, hydraulic, revhydraulic, hinge"};
      st.kind = kind->get<std::string>();
      // "at" wins when a stroke has both keys, and errors name the key that was used.
      const char* fromKey = b.contains("at") ? "at" : "from";
      st.from = GridPoint(Need(b, fromKey, field + "."), field + "." + fromKey);
      // A hinge has a single point, so its "to" is not looked up even when present.
      st.to = st.kind == "hinge" ? st.from : GridPoint(Need(b, "to", field + "."), field + ".to");
      s.beams.push_back(st);
    }
  } catch (const FieldError& e) {
    error = fileName + ": field '" + e.field + "' " + e.problem;
    return std::nullopt;
  }
  return s;
}

}  // namespace tw
