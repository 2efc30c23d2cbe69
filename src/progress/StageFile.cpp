/*
 * Turns the JSON text of a stage into a StageData, or into one line of error text. Load reads the
 * file and hands its text to Parse, which runs the Read functions in a fixed order on one
 * StageData. Each of them checks a value as it stores it and throws FieldError at the first bad
 * one; Parse catches that and builds the message. Keys that may be left out keep the defaults
 * written in StageData. The rules between fields come last, in CheckStageLayout, because they need
 * the whole stage filled in.
 */
#include "progress/StageFile.h"

#include <filesystem>

#include "progress/StageChecks.h"
#include "progress/StageLimits.h"
#include "shared/JsonFields.h"
#include "shared/JsonInput.h"
#include "shared/StageCode.h"
#include "shared/TextFile.h"

namespace tw {
namespace {

using namespace JsonFields;
namespace L = StageLimits;

// Applies the one coordinate limit to every point read here. The call must stay qualified, since
// this function hides the one of the same name in JsonFields.
Vec2 Point(const json& v, const std::string& field) { return JsonFields::Point(v, field, L::kCoordinate); }

PlaneBox Box(const json& v, const std::string& field) {
  Object(v, field);
  // Braces evaluate from left to right, so a fault in min is reported before one in max.
  PlaneBox b{Point(Need(v, "min", field + "."), field + ".min"), Point(Need(v, "max", field + "."), field + ".max")};
  // Equal edges are refused too, so an accepted box has a width and a height above zero: min [0,
  // 0] with max [3, 0] fails on y.
  if (b.max.x <= b.min.x || b.max.y <= b.min.y) throw FieldError{field, "max must be above and right of min"};
  return b;
}

/// Reads `key` of `obj` into `out` when it is there.
template <typename Read>
void Optional(const json& obj, const char* key, const std::string& path, Read read) {
  // A missing key leaves the target's default alone. A key that is present but null still reaches
  // `read`, which has to judge it.
  if (auto it = obj.find(key); it != obj.end()) read(*it, path + key);
}

void ReadLandscape(const json& root, StageData& s) {
  const json& land = Object(Need(root, "landscape", ""), "landscape");
  // The same number as lower and upper bound: a stage has exactly two banks. CheckWithinLandscape
  // relies on this, as its left and right limits come from the bank points.
  const json& banks = List(Need(land, "banks", "landscape."), "landscape.banks", 2, 2);
  for (size_t i = 0; i < banks.size(); ++i) {
    std::string field = At("landscape.banks", i);
    // Two points enclose nothing, so three is the least an outline can have. Whether they really
    // enclose ground is left to CheckBanks.
    const json& outline = List(banks[i], field, 3, L::kOutlinePoints);
    std::vector<Vec2> points;
    for (size_t k = 0; k < outline.size(); ++k) points.push_back(Point(outline[k], At(field, k)));
    s.banks.push_back(std::move(points));
  }
  Optional(land, "water", "landscape.", [&](const json& v, const std::string& f) {
    s.waterLevel = Number(v, f, -L::kCoordinate, L::kCoordinate);
  });
}

void ReadAnchors(const json& root, StageData& s) {
  const json& anchors = List(Need(root, "anchors", ""), "anchors", 1, L::kAnchors);
  for (size_t i = 0; i < anchors.size(); ++i) {
    std::string field = At("anchors", i);
    Object(anchors[i], field);
    s.anchors.push_back({Text(Need(anchors[i], "name", field + "."), field + ".name", L::kNameBytes),
                         Point(Need(anchors[i], "position", field + "."), field + ".position")});
  }
}

void ReadGrid(const json& root, StageData& s) {
  const json& grid = Object(Need(root, "grid", ""), "grid");
  Optional(grid, "width", "grid.", [&](const json& v, const std::string& f) { s.gridWidth = Whole(v, f, 0, L::kGridHalfExtent); });
  Optional(grid, "height", "grid.", [&](const json& v, const std::string& f) { s.gridHeight = Whole(v, f, 0, L::kGridHalfExtent); });
  // The block runs from -width to width, hence 2 * width + 1 columns: width 3 and height 1 make 7
  // * 3 = 21 nodes. With both at 0 it still holds one node, the origin. Width and height must be
  // read before this line.
  size_t block = static_cast<size_t>(2 * s.gridWidth + 1) * static_cast<size_t>(2 * s.gridHeight + 1);
  Optional(grid, "nodes", "grid.", [&](const json& v, const std::string& f) {
    const json& nodes = List(v, f, 0, L::kNodes);
    for (size_t i = 0; i < nodes.size(); ++i) {
      Vec2 p = Point(nodes[i], At(f, i));
      // Compares with the nearest whole number: 3.0 passes, 2.5 is refused.
      if (p.x != std::nearbyint(p.x) || p.y != std::nearbyint(p.y))
        throw FieldError{At(f, i), "must lie on whole-number grid points"};
      s.nodes.push_back(p);
    }
  });
  // Needed besides the limits on the single keys: width and height of 40 are each allowed, yet
  // make 81 * 81 = 6561 nodes. As the block counts at least 1, at most 2999 explicit nodes fit.
  if (block + s.nodes.size() > L::kNodes)
    throw FieldError{"grid", "makes " + std::to_string(block + s.nodes.size()) + " nodes, more than the limit of " +
                                 std::to_string(L::kNodes)};
}

void ReadVolumes(const json& root, StageData& s) {
  const json& areas = List(Need(root, "snapAreas", ""), "snapAreas", 1, L::kSnapAreas);
  for (size_t i = 0; i < areas.size(); ++i) s.snapAreas.push_back(Box(areas[i], At("snapAreas", i)));
  s.finish = Box(Need(root, "finish", ""), "finish");
  s.fall = Box(Need(root, "fall", ""), "fall");
  // An explicit null means "no ship", the same as leaving the key out. The speed and the flag sit
  // in the same object as the box and are read only when there is a ship.
  if (auto it = root.find("shipLane"); it != root.end() && !it->is_null()) {
    s.shipLane = Box(*it, "shipLane");
    Optional(*it, "SpeedShip", "shipLane.", [&](const json& v, const std::string& f) { s.SpeedShip = Number(v, f, 0.1f, 50); });
    Optional(*it, "NonHydroMap", "shipLane.", [&](const json& v, const std::string& f) { s.NonHydroMap = Flag(v, f); });
  }
}

void ReadVehicles(const json& root, StageData& s) {
  const json& vehicles = List(Need(root, "vehicles", ""), "vehicles", 1, L::kVehicles);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    std::string field = At("vehicles", i);
    Object(vehicles[i], field);
    const json& kind = Need(vehicles[i], "kind", field + ".");
    // A kind that is no string falls through to the check below and gets the same field error.
    // Calling get on it unchecked would throw the JSON library's own exception, which Parse does
    // not catch.
    std::string k = kind.is_string() ? kind.get<std::string>() : "";
    if (k != "car" && k != "truck" && k != "headtruck")
      throw FieldError{field + ".kind", "must be \"car\", \"truck\" or \"headtruck\""};
    s.vehicles.push_back({k, Point(Need(vehicles[i], "position", field + "."), field + ".position")});
  }
}

void ReadTuning(const json& root, StageData& s) {
  const json& t = Object(Need(root, "tuning", ""), "tuning");
  const std::string p = "tuning.";
  Optional(t, "AutoScore", p, [&](const json& v, const std::string& f) { s.AutoScore = Flag(v, f); });
  // One row per number: the key, the member it fills and its upper limit. The lower limit is 0 for
  // all rows; values that must be above 0 are checked after the loop.
  struct Value {
    const char* key;
    float* out;
    double max;
  };
  for (const Value& value : {Value{"InputScore", &s.InputScore, L::kScore},
                             {"MaxScore", &s.MaxScore, L::kScore},
                             {"Star1", &s.Star1, L::kScore},
                             {"Star2", &s.Star2, L::kScore},
                             {"MaxPowerRoad", &s.MaxPowerRoad, L::kBreakForce},
                             {"MaxPowerBeam1", &s.MaxPowerBeam1, L::kBreakForce},
                             {"MaxPowerBeam2", &s.MaxPowerBeam2, L::kBreakForce},
                             {"MaxPowerCable", &s.MaxPowerCable, L::kBreakForce},
                             {"MaxPowerHydro", &s.MaxPowerHydro, L::kBreakForce},
                             {"RevMaxPowerHydro", &s.RevMaxPowerHydro, L::kBreakForce},
                             {"EDIT_MultiplierBeam", &s.EDIT_MultiplierBeam, L::kMultiplier},
                             {"MassPoint_OnJointBeams", &s.MassPoint_OnJointBeams, L::kBodyMass},
                             {"Mass_SnapPoints", &s.Mass_SnapPoints, L::kBodyMass},
                             {"MassVehicle", &s.MassVehicle, L::kVehicleMass},
                             {"ColorMultiSteel1", &s.ColorMultiSteel1, L::kMultiplier},
                             {"ColorMultiSteel2", &s.ColorMultiSteel2, L::kMultiplier},
                             {"ColorMultiCable", &s.ColorMultiCable, L::kMultiplier}})
    Optional(t, value.key, p, [&](const json& v, const std::string& f) { *value.out = Number(v, f, 0, value.max); });
  // These checks run on the final values, defaults included. A file that sets only MaxScore to 700
  // is refused, because Star1 keeps its default of 800. With AutoScore on, only InputScore is
  // checked here and the star limits may have any order.
  if (s.AutoScore && s.InputScore <= 0) throw FieldError{"tuning.InputScore", "must be above 0 when AutoScore is on"};
  if (!s.AutoScore && s.MaxScore <= 0) throw FieldError{"tuning.MaxScore", "must be above 0"};
  if (!s.AutoScore && !(s.Star2 <= s.Star1 && s.Star1 <= s.MaxScore))
    throw FieldError{"tuning.Star1", "must lie between Star2 (" + Show(s.Star2) + ") and MaxScore (" + Show(s.MaxScore) +
                                         "): the limits for three and two stars and the budget go up in that order"};
  // The loop above lets 0 through, which is fine for a break force but not for a mass.
  for (auto [key, mass] : {std::pair{"Mass_SnapPoints", s.Mass_SnapPoints},
                           {"MassPoint_OnJointBeams", s.MassPoint_OnJointBeams},
                           {"MassVehicle", s.MassVehicle}})
    if (mass <= 0) throw FieldError{p + key, "must be above 0"};
}

void ReadFlags(const json& root, StageData& s) {
  // Unlike "tuning", the whole object may be missing; then each flag keeps its default.
  auto it = root.find("flags");
  if (it == root.end()) return;
  const json& f = Object(*it, "flags");
  const std::string p = "flags.";
  Optional(f, "NumberMap", p, [&](const json& v, const std::string& field) { s.NumberMap = Whole(v, field, 1, StageCode::kMaps); });
  // The pairs point into `s`, so a new flag needs just one more row. `out = out` gives the lambda
  // its own copy of the pointer, as C++17 does not let it capture a structured binding by name.
  for (auto [key, out] : std::initializer_list<std::pair<const char*, bool*>>{{"Beam2Map", &s.Beam2Map},
                                                                             {"CableMap", &s.CableMap},
                                                                             {"HydraulicMap", &s.HydraulicMap},
                                                                             {"COM_ForRoadMap1", &s.COM_ForRoadMap1},
                                                                             {"isMap1", &s.isMap1},
                                                                             {"Hint", &s.Hint},
                                                                             {"Color", &s.Color},
                                                                             {"AllowSnap", &s.AllowSnap}})
    Optional(f, key, p, [&, out = out](const json& v, const std::string& field) { *out = Flag(v, field); });
}

/// The code, in its one canonical form, and the same code the file is named after.
void ReadCode(const json& root, const std::string& fileName, StageData& s) {
  const json& code = Need(root, "code", "");
  // The string test has to come first, because get would throw on another type.
  if (!code.is_string() || !StageCode::Parse(code.get<std::string>()))
    throw FieldError{"code", "must be a stage code such as \"1A\" (map 1 … 16, letter A … H, no leading zero)"};
  s.code = code.get<std::string>();
  std::string stem = std::filesystem::path(fileName).stem().string();
  // Compares only when the file name is itself a stage code: 1A.json holding "1B" is refused,
  // while draft.json may hold any valid code.
  if (StageCode::Parse(stem) && stem != s.code)
    throw FieldError{"code", "is \"" + s.code + "\" but the file is the stage " + stem + "'s"};
  Optional(root, "name", "", [&](const json& v, const std::string& f) { s.name = Text(v, f, L::kNameBytes); });
}

}  // namespace

// Only joins the text and does not look at the disk. StageList probes the result for each code.
std::string StageFile::PathFor(const std::string& dataDir, const std::string& code) {
  return dataDir + "/stages/" + code + ".json";
}

// `path` also serves as the file name in messages and in the check of the code against the name.
// The size limit is applied while reading, before any JSON is parsed.
std::optional<StageData> StageFile::Load(const std::string& path, std::string& error) {
  auto text = ReadTextFile(path, error, L::kFileBytes);
  return text ? Parse(*text, path, error) : std::nullopt;
}

std::optional<StageData> StageFile::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  auto root = JsonInput::Parse(text, fileName, error);
  if (!root) return std::nullopt;
  if (!root->is_object()) {
    error = fileName + ": is not a JSON object";
    return std::nullopt;
  }
  // Filled step by step but returned only after every check, so a caller never receives a
  // half-read stage.
  StageData s;
  try {
    ReadCode(*root, fileName, s);
    ReadLandscape(*root, s);
    ReadAnchors(*root, s);
    ReadGrid(*root, s);
    ReadVolumes(*root, s);
    ReadVehicles(*root, s);
    ReadTuning(*root, s);
    ReadFlags(*root, s);
    // Must follow all the readers: it compares banks, snap areas, anchors, vehicles, finish and
    // grid with each other.
    CheckStageLayout(s);
  } catch (const FieldError& e) {
    // Gives, for example, "1A.json: field 'finish' max must be above and right of min".
    error = fileName + ": field '" + e.field + "' " + e.problem;
    return std::nullopt;
  }
  return s;
}

}  // namespace tw
