/*
 * Turns a finished stage into saved scores, sums and reports. Initilize drives it all: it finds
 * the ScoreManager, parses the stage code, takes the current score, then saves and sums upward
 * from stage to map to all maps, has the stars saved and finally reports. The steps pass results
 * through the member fields and SavedProgress, so their order matters.
 */
#include "progress/TotalScoreMap.h"

#include <algorithm>
#include <charconv>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "progress/ScoreManager.h"
#include "services/LeaderboardMap.h"
#include "services/ProcessDataAchievements.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* TotalScoreMap::Methods() const {
  static const MethodTable table = MakeMethods<TotalScoreMap>({{"Initilize", &TotalScoreMap::Initilize}});
  return &table;
}

void TotalScoreMap::Initilize() {
  World& world = gameObject()->world();
  GameObject* manager = world.Find(Names::kMapSceneManager);
  NameStageNow.Reset(manager ? manager->GetComponent<ScoreManager>() : nullptr);
  if (!NameStageNow) return;
  CurrentMap = NameStageNow->SceneName;
  auto code = StageCode::Parse(CurrentMap);
  // No score has been saved yet, so an unreadable code leaves the stored scores and sums as they
  // were.
  if (!code) return;
  NumberMap = std::to_string(code->map);
  // The cost never exceeds the budget, so the score is never below 0; a stored score is.
  NowScore = BridgeSetup::Instance ? std::max(0, static_cast<int>(BridgeSetup::Instance->ScoreDisp)) : 0;

  // Each step reads what the one before stored: the stage's best feeds the map sum, which feeds
  // the grand total.
  UpdateScore();
  TotalMapScore();
  TotalAllScore();
  if (!lastScore)
    if (GameObject* text = world.Find("PreviousScoreText")) lastScore.Reset(text->GetComponent<UiText>());
  if (lastScore) lastScore->set_text("Previous Score : " + std::to_string(LastScore));

  NameStageNow->SaveFinishStars();
  PenambahanStar = NameStageNow->NilaiPenambahanStar;
  Incr3StarCount = NameStageNow->Increase3StarCount;
  ReportToGameService();
}

void TotalScoreMap::CorrectNumberMap() {
  if (!leadermap) return;
  int map = 0;
  // Text that is not a number leaves map at 0.
  std::from_chars(NumberMap.data(), NumberMap.data() + NumberMap.size(), map);
  leadermap->SelectMap(map);
}

void TotalScoreMap::ReportToGameService() {
  CorrectNumberMap();
  if (leadermap) {
    leadermap->CurrentScore = TotalScoreThisMap;
    leadermap->TotalMapScore = TotalScoreAllMap;
    leadermap->OnAddScoreToLeaderBorad();
    leadermap->OnAddScoreToLeaderBorad_Total();
  }
  if (AchievScript) {
    AchievScript->numberStage = NumberMap;
    AchievScript->NameStage = CurrentMap;
    AchievScript->penambahanStar = PenambahanStar;
    AchievScript->Increas3StarCount = Incr3StarCount;
    AchievScript->ExcuteAllOreder();
  }
}

void TotalScoreMap::UpdateScore() {
  SavedProgress progress = SavedProgress::Of(engine());
  // Read before the write, so LastScore keeps the old best for the label: with 500 saved and 700
  // now, the label shows 500 and 700 is stored. An equal or lower score writes nothing.
  LastScore = progress.Score(CurrentMap);
  if (LastScore < NowScore) progress.SetInt(SaveKeys::Score(CurrentMap), NowScore);
}

void TotalScoreMap::TotalMapScore() {
  SavedProgress progress = SavedProgress::Of(engine());
  // NumberMap must already hold digits, as Initilize ensures: stoi throws on an empty string.
  int map = std::stoi(NumberMap);
  long sum = 0;
  for (int letter = 0; letter < StageCode::kStagesPerMap; ++letter)
    sum += progress.Score(StageCode{map, letter}.ToString());
  TotalScoreThisMap = static_cast<int>(std::min<long>(sum, 2147483647L));
  progress.SetInt(SaveKeys::ScoreMap(map), TotalScoreThisMap);
}

void TotalScoreMap::TotalAllScore() {
  // Every map's sum counts toward the total, not only the first five maps'.
  SavedProgress progress = SavedProgress::Of(engine());
  long sum = 0;
  // Adds the stored map sums, not the stage scores; maps count from 1, whereas stage letters count
  // from 0.
  for (int map = 1; map <= StageCode::kMaps; ++map) sum += progress.ScoreMap(map);
  TotalScoreAllMap = static_cast<int>(std::min<long>(sum, 2147483647L));
  progress.SetInt(SaveKeys::kTotalScoreMap, TotalScoreAllMap);
}

}  // namespace tw
