#include "progress/SolutionFile.h"

#include <nlohmann/json.hpp>

#include "shared/TextFile.h"

namespace tw {
namespace {
using json = nlohmann::json;

bool ReadPoint(const json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}
}  // namespace

int Solution::KeyFor(const std::string& kind) {
  static const char* kKinds[] = {"road", "steel1", "steel2", "cable", "hydraulic", "revhydraulic", "hinge"};
  for (int i = 0; i < 7; ++i)
    if (kind == kKinds[i]) return i + 1;
  return 0;
}

std::optional<Solution> Solution::Load(const std::string& path, std::string& error) {
  auto text = ReadTextFile(path, error);
  return text ? Parse(*text, path, error) : std::nullopt;
}

std::optional<Solution> Solution::Parse(const std::string& text, const std::string& fileName, std::string& error) {
  json root = json::parse(text, nullptr, false);
  auto fail = [&](const std::string& field, const std::string& problem) {
    error = fileName + ": field '" + field + "' " + problem;
    return std::nullopt;
  };
  if (root.is_discarded() || !root.is_object()) {
    error = fileName + ": is not a JSON object";
    return std::nullopt;
  }
  Solution s;
  if (!root.contains("stage") || !root["stage"].is_string()) return fail("stage", "must be a stage code");
  s.stage = root["stage"].get<std::string>();
  if (!root.contains("beams") || !root["beams"].is_array()) return fail("beams", "must be a list");
  for (size_t i = 0; i < root["beams"].size(); ++i) {
    const json& b = root["beams"][i];
    std::string field = "beams[" + std::to_string(i) + "]";
    Stroke st;
    if (!b.is_object() || !b.contains("kind") || !b["kind"].is_string() || KeyFor(b["kind"].get<std::string>()) == 0)
      return fail(field + ".kind", "must be one of road, steel1, steel2, cable, hydraulic, revhydraulic, hinge");
    st.kind = b["kind"].get<std::string>();
    const char* fromKey = b.contains("at") ? "at" : "from";
    if (!b.contains(fromKey) || !ReadPoint(b[fromKey], st.from)) return fail(field + "." + fromKey, "must be [x, y]");
    st.to = st.from;
    if (st.kind != "hinge" && (!b.contains("to") || !ReadPoint(b["to"], st.to)))
      return fail(field + ".to", "must be [x, y]");
    s.beams.push_back(st);
  }
  return s;
}

}  // namespace tw
