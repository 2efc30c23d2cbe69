/*
 * Turns the services.json text into roles mapped to identifiers, names and step counts. Installed
 * reads the file and hands it to Parse, which calls ReadEntries for the two lists and then reads
 * the two addresses. The first problem found rejects the whole file, with a message that says what
 * is wrong. Lookups by role go through FindRole.
 */
#include "services/GameServiceConfig.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "progress/GameData.h"
#include "shared/TextFile.h"

namespace tw {
namespace {
using json = nlohmann::ordered_json;  // keeps the file's order for the screens

// The result points into the list itself, so it is valid only while that list is alive and
// unchanged; the first entry with the role wins.
const GameServiceConfig::Entry* FindRole(const std::vector<GameServiceConfig::Entry>& list, const std::string& role) {
  for (const auto& e : list)
    if (e.role == role) return &e;
  return nullptr;
}

bool ReadEntries(const json& root, const char* section, bool withSteps, std::vector<GameServiceConfig::Entry>& out,
                 std::string& problem) {
  // A missing section is allowed and leaves the list empty; only one of the wrong kind is an
  // error.
  if (!root.contains(section)) return true;
  if (!root[section].is_object()) {
    problem = std::string("field '") + section + "' must be an object";
    return false;
  }
  for (const auto& [role, v] : root[section].items()) {
    std::string field = std::string(section) + "." + role;
    if (!v.is_object() || !v.contains("id") || !v["id"].is_string() || v["id"].get<std::string>().empty()) {
      problem = "field '" + field + ".id' must be a non-empty text";
      return false;
    }
    // The display name falls back to the role, and the step count stays 1 for leaderboards, which
    // are read without steps.
    GameServiceConfig::Entry e{role, v["id"].get<std::string>(), v.value("name", role), 1};
    if (withSteps) {
      // The range is checked as long long, so a value such as 3000000000 is refused here instead
      // of being cut down to int below.
      if (!v.contains("steps") || !v["steps"].is_number_integer() || v["steps"].get<long long>() < 1 ||
          v["steps"].get<long long>() > 100000) {
        problem = "field '" + field + ".steps' must be a whole number from 1 to 100000";
        return false;
      }
      e.steps = v["steps"].get<int>();
    }
    out.push_back(std::move(e));
  }
  return true;
}
}  // namespace

const GameServiceConfig::Entry* GameServiceConfig::Achievement(const std::string& role) const {
  return FindRole(achievements, role);
}
const GameServiceConfig::Entry* GameServiceConfig::Leaderboard(const std::string& role) const {
  return FindRole(leaderboards, role);
}
std::string GameServiceConfig::AchievementId(const std::string& role) const {
  const Entry* e = Achievement(role);
  return e ? e->id : std::string();
}
std::string GameServiceConfig::LeaderboardId(const std::string& role) const {
  const Entry* e = Leaderboard(role);
  return e ? e->id : std::string();
}

std::optional<GameServiceConfig> GameServiceConfig::Parse(const std::string& text, const std::string& fileName,
                                                          std::string& error) {
  // With exceptions off, malformed text gives a discarded value, which the next test turns into an
  // error message.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = fileName + ": is not a JSON object";
    return std::nullopt;
  }
  GameServiceConfig c;
  std::string problem;
  if (!ReadEntries(root, "achievements", true, c.achievements, problem) ||
      !ReadEntries(root, "leaderboards", false, c.leaderboards, problem)) {
    error = fileName + ": " + problem;
    return std::nullopt;
  }
  // Both fields are optional: a missing key leaves the text empty, but another type, null
  // included, rejects the file.
  for (auto [key, out] : {std::pair{"storePage", &c.storePage}, std::pair{"versionCheck", &c.versionCheck}}) {
    if (!root.contains(key)) continue;
    if (!root[key].is_string()) {
      error = fileName + ": field '" + key + "' must be a text";
      return std::nullopt;
    }
    *out = root[key].get<std::string>();
  }
  return c;
}

GameServiceConfig GameServiceConfig::Installed() {
  std::string path = GameDataDir() + "/services.json";
  std::string error;
  auto text = ReadTextFile(path, error);
  auto config = text ? Parse(*text, path, error) : std::nullopt;
  if (config) return *config;
  Log::Error(error + "; achievements, leaderboards and the store prompts are off.");
  return {};
}

}  // namespace tw
