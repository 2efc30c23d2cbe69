#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// The game-service settings file (data/services.json): the identifiers of the 13
/// achievements and 5 leaderboards by role, with display names and the steps each
/// achievement needs, and the addresses of the store page and the version check.
struct GameServiceConfig {
  struct Entry {
    std::string role;  ///< e.g. "CompleteAllStageInMap2", "Map3", "AllMaps"
    std::string id;    ///< the service's identifier
    std::string name;  ///< shown on the service's screens
    int steps = 1;     ///< achievements: steps to complete
  };
  std::vector<Entry> achievements;
  std::vector<Entry> leaderboards;
  std::string storePage;     ///< http(s) address the rating hand-off opens; "" = none
  std::string versionCheck;  ///< address of the version file; "" = no update check

  /// The entry of `role`, or null when the settings do not name it.
  const Entry* Achievement(const std::string& role) const;
  const Entry* Leaderboard(const std::string& role) const;
  /// The id of `role` ("" when not configured).
  std::string AchievementId(const std::string& role) const;
  std::string LeaderboardId(const std::string& role) const;

  /// data/services.json of the installed data; an unreadable or broken file gives one
  /// error line and an empty configuration (every service call is then skipped).
  static GameServiceConfig Installed();
  static std::optional<GameServiceConfig> Parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace tw
