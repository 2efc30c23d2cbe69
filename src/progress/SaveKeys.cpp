#include "progress/SaveKeys.h"

#include <array>
#include <charconv>

#include "shared/StageCode.h"

namespace tw::SaveKeys {
namespace {

using K = SaveKey::Kind;
using S = SaveKey::Suffix;
constexpr double kIntMax = 2147483647.0;

constexpr SaveKey Flag(std::string_view name, S suffix = S::None) { return {name, suffix, K::Int, 0, 0, 1}; }
constexpr SaveKey Count(std::string_view name, S suffix = S::None) { return {name, suffix, K::Int, 0, 0, kIntMax}; }
constexpr SaveKey AnyInt(std::string_view name) { return {name, S::None, K::Int, 0, -kIntMax - 1, kIntMax}; }

// Stars gate unlocking, so a star value outside 0–3 is never believed.
constexpr std::array kTable{
    SaveKey{"", S::StageCode, K::Int, 0, 0, 3},
    Flag(kThreeStarPrefix, S::StageCode),
    Count(kScorePrefix, S::StageCode),
    Count(kScoreMapPrefix, S::MapNumber),
    Count(kTotalScoreMap),
    Flag(kCompleteMapPrefix, S::StageCode),
    Flag(kTutorial),
    SaveKey{kTargetLevelIndex, S::None, K::Int, 0, 0, StageCode::kMaps * StageCode::kStagesPerMap - 1},
    Flag(kWarmUp),
    Count(kCountReview),
    AnyInt(kStyle),
    // The two display settings: any finite float is kept, only 0, 1 and 2 apply a row.
    SaveKey{kPanel, S::None, K::Float, 0, -3.4e38, 3.4e38},
    SaveKey{kGrid, S::None, K::Float, 0, -3.4e38, 3.4e38},
    Flag(kLanguage),
    Flag(kLanguageChoice),
    Flag(kRated),
    Flag(kShareButton),
    Flag(kIapRate),
    AnyInt(kSorry),
    // Achievement mirrors: read at creation, written by nothing.
    AnyInt("AchievCompleteFirstStage"),
    AnyInt("AchievCompleteAllStageInMap1"),
    AnyInt("AchievCompleteAllStageInMap2"),
    AnyInt("AchievCompleteAllStageInMap3"),
    AnyInt("AchievCompleteAllStageInMap4"),
    AnyInt("AchievCompleteAllStageInMap5"),
    AnyInt("AchievGet15TotalStar"),
    AnyInt("AchievGet30TotalStar"),
    AnyInt("AchievGet45TotalStar"),
    AnyInt("AchievAllStage3Star"),
    AnyInt("AchievGet3StarIn5Stage"),
    AnyInt("AchievGet3StarIn10Stage"),
    AnyInt("AchievGet3StarIn15Stage"),
    // Achievement steps not yet confirmed by the game service, sent again until they are.
    Count("servicePendingGetTotalStar15"),
    Count("servicePendingGetTotalStar30"),
    Count("servicePendingGetTotalStar45"),
    Count("servicePendingGet3StarIn5Stage"),
    Count("servicePendingGet3StarIn10Stage"),
    Count("servicePendingGet3StarIn15Stage"),
    Count("servicePendingAllStage3Star"),
};

bool IsMapNumber(std::string_view s) {
  int map = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), map);
  return ec == std::errc() && p == s.data() + s.size() && !s.starts_with('0') && map >= 1 && map <= StageCode::kMaps;
}

bool Matches(const SaveKey& row, std::string_view key) {
  if (!key.starts_with(row.prefix)) return false;
  std::string_view rest = key.substr(row.prefix.size());
  switch (row.suffix) {
    case S::None: return rest.empty();
    case S::StageCode: {
      auto code = StageCode::Parse(rest);  // only the written form: "3C", never "03C"
      return code && code->ToString() == rest;
    }
    case S::MapNumber: return IsMapNumber(rest);
  }
  return false;
}

}  // namespace

std::string Stars(std::string_view code) { return std::string(code); }
std::string ThreeStar(std::string_view code) { return std::string(kThreeStarPrefix) + std::string(code); }
std::string Score(std::string_view code) { return std::string(kScorePrefix) + std::string(code); }
std::string CompleteMap(std::string_view code) { return std::string(kCompleteMapPrefix) + std::string(code); }
std::string ScoreMap(int map) { return std::string(kScoreMapPrefix) + std::to_string(map); }

const SaveKey* Find(std::string_view key) {
  // No key fits two rows: "scoremap3" starts with "score", but "map3" is no stage code.
  for (const SaveKey& row : kTable)
    if (Matches(row, key)) return &row;
  return nullptr;
}

}  // namespace tw::SaveKeys
