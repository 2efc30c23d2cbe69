/*
 * Walks all stage codes and then the maps through SavedProgress, whose getters turn a rejected
 * stored value into its default, and prints the figures as one line of JSON.
 */
#include "progress/ProgressReport.h"

#include <nlohmann/json.hpp>

#include "progress/SavedProgress.h"
#include "shared/StageCode.h"

namespace tw {

std::string ProgressJson(const SavedProgress& progress) {
  // Both start as empty objects, so a fresh save prints {} for them, not null.
  nlohmann::ordered_json stages = nlohmann::ordered_json::object(), maps = nlohmann::ordered_json::object();
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap; ++i) {
    std::string code = StageCode::FromIndex(i).ToString();
    int stars = progress.Stars(code), score = progress.Score(code);
    if (stars > 0 || score > 0) stages[code] = {{"stars", stars}, {"score", score}};
  }
  for (int map = 1; map <= StageCode::kMaps; ++map)
    if (int sum = progress.ScoreMap(map); sum > 0) maps[std::to_string(map)] = sum;
  // The total is the stored sum, while the stars are recounted from the stages.
  nlohmann::ordered_json line{{"stages", stages},
                              {"maps", maps},
                              {"total", progress.GetInt(SaveKeys::kTotalScoreMap)},
                              {"stars", progress.TotalStars()}};
  return line.dump();
}

}  // namespace tw
