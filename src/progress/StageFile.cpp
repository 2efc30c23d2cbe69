#include "progress/StageFile.h"

#include <nlohmann/json.hpp>

#include "shared/StageCode.h"
#include "shared/TextFile.h"

namespace tw {
namespace {

using json = nlohmann::json;

/// A validation failure: which field and what is wrong with it.
struct FieldError {
  std::string field;
  std::string problem;
};

class Reader {
 public:
  explicit Reader(const json& root) : root_(root) {}

  const json& Need(const json& obj, const std::string& key, const std::string& path) {
    if (!obj.is_object() || !obj.contains(key)) throw FieldError{path + key, "is missing"};
    return obj.at(key);
  }

  float Number(const json& v, const std::string& field) {
    if (!v.is_number()) throw FieldError{field, "must be a number"};
    return v.get<float>();
  }

  Vec2 Point(const json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw FieldError{field, "must be a pair of numbers [x, y]"};
    return {v[0].get<float>(), v[1].get<float>()};
  }

  PlaneBox Box(const json& v, const std::string& field) {
    PlaneBox b{Point(Need(v, "min", field + "."), field + ".min"), Point(Need(v, "max", field + "."), field + ".max")};
    if (b.max.x <= b.min.x || b.max.y <= b.min.y) throw FieldError{field, "max must be above and right of min"};
    return b;
  }

  void Optional(const json& obj, const char* key, float& out, const std::string& path) {
    if (obj.contains(key)) out = Number(obj.at(key), path + key);
  }
  void Optional(const json& obj, const char* key, bool& out, const std::string& path) {
    if (!obj.contains(key)) return;
    if (!obj.at(key).is_boolean()) throw FieldError{path + key, "must be true or false"};
    out = obj.at(key).get<bool>();
  }
  void Optional(const json& obj, const char* key, int& out, const std::string& path) {
    if (!obj.contains(key)) return;
    if (!obj.at(key).is_number_integer()) throw FieldError{path + key, "must be a whole number"};
    out = obj.at(key).get<int>();
  }

 private:
  const json& root_;
};

void ReadLandscape(Reader& r, const json& root, StageData& s) {
  const json& land = r.Need(root, "landscape", "");
  const json& banks = r.Need(land, "banks", "landscape.");
  if (!banks.is_array() || banks.size() != 2) throw FieldError{"landscape.banks", "must list the two banks"};
  for (size_t i = 0; i < banks.size(); ++i) {
    std::string field = "landscape.banks[" + std::to_string(i) + "]";
    if (!banks[i].is_array() || banks[i].size() < 3) throw FieldError{field, "must be an outline of at least 3 points"};
    std::vector<Vec2> outline;
    for (size_t k = 0; k < banks[i].size(); ++k)
      outline.push_back(r.Point(banks[i][k], field + "[" + std::to_string(k) + "]"));
    s.banks.push_back(std::move(outline));
  }
  r.Optional(land, "water", s.waterLevel, "landscape.");
}

void ReadAnchors(Reader& r, const json& root, StageData& s) {
  const json& anchors = r.Need(root, "anchors", "");
  if (!anchors.is_array() || anchors.empty()) throw FieldError{"anchors", "must list at least one anchor"};
  for (size_t i = 0; i < anchors.size(); ++i) {
    std::string field = "anchors[" + std::to_string(i) + "]";
    const json& name = r.Need(anchors[i], "name", field + ".");
    if (!name.is_string() || name.get<std::string>().empty()) throw FieldError{field + ".name", "must be a name"};
    s.anchors.push_back({name.get<std::string>(), r.Point(r.Need(anchors[i], "position", field + "."), field + ".position")});
  }
}

void ReadGrid(Reader& r, const json& root, StageData& s) {
  const json& grid = r.Need(root, "grid", "");
  r.Optional(grid, "width", s.gridWidth, "grid.");
  r.Optional(grid, "height", s.gridHeight, "grid.");
  if (s.gridWidth < 0 || s.gridWidth > 40) throw FieldError{"grid.width", "must be between 0 and 40"};
  if (s.gridHeight < 0 || s.gridHeight > 40) throw FieldError{"grid.height", "must be between 0 and 40"};
  if (grid.contains("nodes")) {
    const json& nodes = grid.at("nodes");
    if (!nodes.is_array()) throw FieldError{"grid.nodes", "must be a list of [x, y] points"};
    for (size_t i = 0; i < nodes.size(); ++i) {
      Vec2 p = r.Point(nodes[i], "grid.nodes[" + std::to_string(i) + "]");
      if (p.x != std::nearbyint(p.x) || p.y != std::nearbyint(p.y))
        throw FieldError{"grid.nodes[" + std::to_string(i) + "]", "must lie on whole-number grid points"};
      s.nodes.push_back(p);
    }
  }
}

void ReadVolumes(Reader& r, const json& root, StageData& s) {
  const json& areas = r.Need(root, "snapAreas", "");
  if (!areas.is_array() || areas.empty()) throw FieldError{"snapAreas", "must list at least one area"};
  for (size_t i = 0; i < areas.size(); ++i) s.snapAreas.push_back(r.Box(areas[i], "snapAreas[" + std::to_string(i) + "]"));
  s.finish = r.Box(r.Need(root, "finish", ""), "finish");
  s.fall = r.Box(r.Need(root, "fall", ""), "fall");
  if (root.contains("shipLane") && !root.at("shipLane").is_null()) s.shipLane = r.Box(root.at("shipLane"), "shipLane");
}

void ReadVehicles(Reader& r, const json& root, StageData& s) {
  const json& vehicles = r.Need(root, "vehicles", "");
  if (!vehicles.is_array() || vehicles.empty()) throw FieldError{"vehicles", "must list at least one vehicle"};
  for (size_t i = 0; i < vehicles.size(); ++i) {
    std::string field = "vehicles[" + std::to_string(i) + "]";
    const json& kind = r.Need(vehicles[i], "kind", field + ".");
    std::string k = kind.is_string() ? kind.get<std::string>() : "";
    if (k != "car" && k != "truck" && k != "headtruck")
      throw FieldError{field + ".kind", "must be \"car\", \"truck\" or \"headtruck\""};
    s.vehicles.push_back({k, r.Point(r.Need(vehicles[i], "position", field + "."), field + ".position")});
  }
}

void ReadTuning(Reader& r, const json& root, StageData& s) {
  const json& t = r.Need(root, "tuning", "");
  const std::string p = "tuning.";
  r.Optional(t, "AutoScore", s.AutoScore, p);
  for (auto [key, out] : std::initializer_list<std::pair<const char*, float*>>{
           {"InputScore", &s.InputScore},
           {"MaxScore", &s.MaxScore},
           {"Star1", &s.Star1},
           {"Star2", &s.Star2},
           {"MaxPowerRoad", &s.MaxPowerRoad},
           {"MaxPowerBeam1", &s.MaxPowerBeam1},
           {"MaxPowerBeam2", &s.MaxPowerBeam2},
           {"MaxPowerCable", &s.MaxPowerCable},
           {"MaxPowerHydro", &s.MaxPowerHydro},
           {"RevMaxPowerHydro", &s.RevMaxPowerHydro},
           {"EDIT_MultiplierBeam", &s.EDIT_MultiplierBeam},
           {"MassPoint_OnJointBeams", &s.MassPoint_OnJointBeams},
           {"Mass_SnapPoints", &s.Mass_SnapPoints},
           {"MassVehicle", &s.MassVehicle},
           {"ColorMultiSteel1", &s.ColorMultiSteel1},
           {"ColorMultiSteel2", &s.ColorMultiSteel2},
           {"ColorMultiCable", &s.ColorMultiCable}}) {
    r.Optional(t, key, *out, p);
    if (*out < 0) throw FieldError{p + key, "must not be negative"};
  }
  if (s.AutoScore && s.InputScore <= 0) throw FieldError{"tuning.InputScore", "must be above 0 when AutoScore is on"};
  if (!s.AutoScore && s.MaxScore <= 0) throw FieldError{"tuning.MaxScore", "must be above 0"};
  if (s.Mass_SnapPoints <= 0) throw FieldError{"tuning.Mass_SnapPoints", "must be above 0"};
  if (s.MassPoint_OnJointBeams <= 0) throw FieldError{"tuning.MassPoint_OnJointBeams", "must be above 0"};
}

void ReadFlags(Reader& r, const json& root, StageData& s) {
  if (!root.contains("flags")) return;
  const json& f = root.at("flags");
  const std::string p = "flags.";
  r.Optional(f, "NumberMap", s.NumberMap, p);
  for (auto [key, out] : std::initializer_list<std::pair<const char*, bool*>>{{"Beam2Map", &s.Beam2Map},
                                                                             {"CableMap", &s.CableMap},
                                                                             {"HydraulicMap", &s.HydraulicMap},
                                                                             {"COM_ForRoadMap1", &s.COM_ForRoadMap1},
                                                                             {"isMap1", &s.isMap1},
                                                                             {"Hint", &s.Hint},
                                                                             {"Color", &s.Color},
                                                                             {"AllowSnap", &s.AllowSnap}})
    r.Optional(f, key, *out, p);
  if (s.NumberMap < 1 || s.NumberMap > StageCode::kMaps) throw FieldError{"flags.NumberMap", "must be between 1 and 16"};
}

}  // namespace

std::string StageFile::PathFor(const std::string& dataDir, const std::string& code) {
  return dataDir + "/stages/" + code + ".json";
}

std::optional<StageData> StageFile::Load(const std::string& path, std::string& error) {
  auto text = ReadTextFile(path, error);
  return text ? Parse(*text, path, error) : std::nullopt;
}

std::optional<StageData> StageFile::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = fileName + ": is not a JSON object";
    return std::nullopt;
  }
  StageData s;
  try {
    Reader r(root);
    const json& code = r.Need(root, "code", "");
    if (!code.is_string() || !StageCode::Parse(code.get<std::string>()))
      throw FieldError{"code", "must be a stage code such as \"1A\""};
    s.code = code.get<std::string>();
    if (root.contains("name") && root.at("name").is_string()) s.name = root.at("name").get<std::string>();
    ReadLandscape(r, root, s);
    ReadAnchors(r, root, s);
    ReadGrid(r, root, s);
    ReadVolumes(r, root, s);
    ReadVehicles(r, root, s);
    ReadTuning(r, root, s);
    ReadFlags(r, root, s);
  } catch (const FieldError& e) {
    error = fileName + ": field '" + e.field + "' " + e.problem;
    return std::nullopt;
  }
  return s;
}

}  // namespace tw
