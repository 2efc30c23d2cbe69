#pragma once
#include <string>
#include <string_view>

namespace tw {

/// One key of the save format: its kind, its default and the values a reader accepts.
/// A composite key is a literal prefix followed by a stage code or a map number with no
/// separator: for stage 3C "3C", "3star3C", "score3C", "completemap3C"; map 3's sum "scoremap3".
struct SaveKey {
  enum class Kind { Int, Float };
  enum class Suffix { None, StageCode, MapNumber };
  std::string_view prefix;
  Suffix suffix = Suffix::None;
  Kind kind = Kind::Int;
  double defaultValue = 0;
  double min = -2147483648.0;  ///< lowest accepted value
  double max = 2147483647.0;   ///< highest accepted value
};

/// The save format: every key the game keeps in the store, in one table. Readers and
/// writers use these names, never literals of their own.
namespace SaveKeys {

// Progress (the stage code itself is the stage's best star rating, 0–3).
inline constexpr std::string_view kThreeStarPrefix = "3star";
inline constexpr std::string_view kScorePrefix = "score";
inline constexpr std::string_view kScoreMapPrefix = "scoremap";
inline constexpr std::string_view kCompleteMapPrefix = "completemap";
inline constexpr const char* kTotalScoreMap = "totalscoremap";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kTargetLevelIndex = "TargetLevelIndex";
inline constexpr const char* kWarmUp = "WarmUp";
inline constexpr const char* kCountReview = "countReview";
// Settings and one-time flags.
inline constexpr const char* kStyle = "Style";
inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kGrid = "Grid";
inline constexpr const char* kLanguage = "language";
/// The chosen language, by its place in the language list (0 English, 1 Indonesian).
inline constexpr const char* kLanguageChoice = "LanguageChoice";
inline constexpr const char* kRated = "Rated";
inline constexpr const char* kShareButton = "share_Button";
inline constexpr const char* kIapRate = "IAP_Rate";
inline constexpr const char* kSorry = "sorry";
/// + an achievement role ("GetTotalStar15" …): steps the game service has not confirmed yet.
inline constexpr std::string_view kServicePendingPrefix = "servicePending";

/// Best star rating of a stage: the key is the stage code itself.
std::string Stars(std::string_view code);
std::string ThreeStar(std::string_view code);
std::string Score(std::string_view code);
std::string CompleteMap(std::string_view code);
std::string ScoreMap(int map);

/// The table row `key` belongs to, or null for a key that is not part of the save format.
const SaveKey* Find(std::string_view key);

}  // namespace SaveKeys
}  // namespace tw
