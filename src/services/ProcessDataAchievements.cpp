/*
 * Turns a finished stage and its star gain into achievement progress at the game service.
 * ExcuteAllOreder works from the public fields, so NameStage, penambahanStar and Increas3StarCount
 * have to be set before it runs. Star steps are first added to the saved progress and then sent
 * from there, while a stage completion is sent first and saved only after success. The answers
 * work on the engine pointer and the shared in-flight sets instead of this component, and those
 * sets keep a role or stage from being sent twice while an answer is due.
 */
#include "services/ProcessDataAchievements.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/SavedProgress.h"
#include "services/GameService.h"
#include "shared/StageCode.h"

namespace tw {
namespace {

constexpr const char* kTotalStarRoles[] = {"GetTotalStar15", "GetTotalStar30", "GetTotalStar45"};
constexpr const char* kThreeStarRoles[] = {"Get3StarIn5Stage", "Get3StarIn10Stage", "Get3StarIn15Stage", "AllStage3Star"};
// The maps whose completion has an achievement; "all maps" counts these four.
constexpr int kMapsWithAchievement = 4;

std::string PendingKey(const std::string& role) { return std::string(SaveKeys::kServicePendingPrefix) + role; }

}  // namespace

const MethodTable* ProcessDataAchievements::Methods() const {
  static const MethodTable table = MakeMethods<ProcessDataAchievements>({
      {"ExcuteAllOreder", &ProcessDataAchievements::ExcuteAllOreder},
      {"UpdateGetTotalStar", &ProcessDataAchievements::UpdateGetTotalStar},
      {"UpdateTotalStageGet3Star", &ProcessDataAchievements::UpdateTotalStageGet3Star},
  });
  return &table;
}

void ProcessDataAchievements::Awake() {
  SavedProgress progress = SavedProgress::Of(engine());
  CompleteFirstStage = progress.GetInt("AchievCompleteFirstStage");
  CompleteAllStageInMap1 = progress.GetInt("AchievCompleteAllStageInMap1");
  CompleteAllStageInMap2 = progress.GetInt("AchievCompleteAllStageInMap2");
  CompleteAllStageInMap3 = progress.GetInt("AchievCompleteAllStageInMap3");
  CompleteAllStageInMap4 = progress.GetInt("AchievCompleteAllStageInMap4");
  CompleteAllStageInMap5 = progress.GetInt("AchievCompleteAllStageInMap5");
  GameService* service = GameService::Of(engine());
  if (!service) return;
  service->Activate(true);
  // The resend below does not wait for this answer; steps the service turns down simply stay
  // pending.
  service->SignIn([](bool ok) { Log::Debug(ok ? "Login Sucess" : "Login failed"); });
  SendEverythingUnconfirmed();
}

void ProcessDataAchievements::ExcuteAllOreder() {
  UpdateCompleteAllStageInMap();
  UpdateGetTotalStar();
  UpdateTotalStageGet3Star();
  // Replaces the value Awake read from another key. No record of the unlock is kept here, so it is
  // requested again at each finish while this is 1.
  CompleteFirstStage = SavedProgress::Of(engine()).GetInt(SaveKeys::kTutorial);
  GameService* service = GameService::Of(engine());
  if (service && CompleteFirstStage == 1) {
    std::string id = service->config().AchievementId("CompleteFirstStage");
    if (!id.empty()) service->UnlockAchievement(id, [](bool) {});
  }
  // The star gain is sent once per finish (not a second time after the unlock).
}

void ProcessDataAchievements::UpdateCompleteAllStageInMap() { CountCompletion(NameStage); }

void ProcessDataAchievements::UpdateGetTotalStar() {
  // Each role keeps its own pending count, so a gain of 2 stars adds 2 to all three.
  for (const char* role : kTotalStarRoles) AddPending(role, penambahanStar);
  SendPending();
}

void ProcessDataAchievements::UpdateTotalStageGet3Star() {
  if (!Increas3StarCount) return;
  for (const char* role : kThreeStarRoles) AddPending(role, 1);
  SendPending();
}

void ProcessDataAchievements::CountCompletion(const std::string& code) {
  auto parsed = StageCode::Parse(code);
  if (!parsed) return;
  SavedProgress progress = SavedProgress::Of(engine());
  std::string key = SaveKeys::CompleteMap(parsed->ToString());
  if (progress.GetInt(key) != 0) return;  // counted before
  if (parsed->map > kMapsWithAchievement) {
    // Needs no service: a stage of map 5 is marked at once and returns early from then on.
    progress.SetInt(key, 1);  // no achievement to count it toward
    return;
  }
  GameService* service = GameService::Of(engine());
  if (!service || inFlight_->stages.count(key)) return;
  std::string mapId = service->config().AchievementId("CompleteAllStageInMap" + std::to_string(parsed->map));
  std::string allId = service->config().AchievementId("CompleteAllStageInAllMap");
  if (mapId.empty() || allId.empty()) return;
  // Entered before the calls, so that an answer given immediately still finds the entry to erase.
  inFlight_->stages.insert(key);
  // Both increments must be confirmed before the stage counts as counted.
  auto confirmed = std::make_shared<int>(0);
  Engine* engine = &this->engine();
  auto answer = [engine, key, confirmed, inFlight = inFlight_](bool ok) {
    // Two successes take the counter from 0 to 2 and store the key. A failure sets it to -100 and
    // the increment makes that -99; a success after it reaches only -98, so the key stays unset
    // and the stage can be tried again.
    if (!ok) *confirmed = -100;
    if (++*confirmed == 2) SavedProgress::Of(*engine).SetInt(key, 1);
    if (*confirmed == 2 || *confirmed < 0) inFlight->stages.erase(key);
  };
  service->IncrementAchievement(mapId, 1, answer);
  service->IncrementAchievement(allId, 1, answer);
}

// Works without a service too, so steps gathered meanwhile wait in the save until SendPending
// finds one.
void ProcessDataAchievements::AddPending(const char* role, int steps) {
  if (steps <= 0) return;
  SavedProgress progress = SavedProgress::Of(engine());
  progress.SetInt(PendingKey(role), progress.GetInt(PendingKey(role)) + steps);
}

void ProcessDataAchievements::SendPending() {
  GameService* service = GameService::Of(engine());
  if (!service) return;
  SavedProgress progress = SavedProgress::Of(engine());
  Engine* engine = &this->engine();
  auto send = [&](const char* role) {
    int steps = progress.GetInt(PendingKey(role));
    std::string id = service->config().AchievementId(role);
    if (steps <= 0 || id.empty() || inFlight_->roles.count(role)) return;
    inFlight_->roles.insert(role);
    service->IncrementAchievement(id, steps, [engine, role = std::string(role), steps, inFlight = inFlight_](bool ok) {
      inFlight->roles.erase(role);
      if (!ok) return;  // kept for the next try
      SavedProgress p = SavedProgress::Of(*engine);
      // Subtracts what was sent instead of writing 0, because a finish may have added steps
      // meanwhile: with 3 sent and 2 added since, 5 - 3 leaves 2 for the next send.
      p.SetInt(PendingKey(role), std::max(0, p.GetInt(PendingKey(role)) - steps));
    });
  };
  for (const char* role : kTotalStarRoles) send(role);
  for (const char* role : kThreeStarRoles) send(role);
}

void ProcessDataAchievements::SendEverythingUnconfirmed() {
  SendPending();
  SavedProgress progress = SavedProgress::Of(engine());
  for (int map = 1; map <= kMapsWithAchievement; ++map)
    for (int letter = 0; letter < StageCode::kStagesPerMap; ++letter) {
      std::string code = StageCode{map, letter}.ToString();
      // Stars show that the stage was finished; CountCompletion itself drops those already
      // counted.
      if (progress.Stars(code) > 0) CountCompletion(code);
    }
}

}  // namespace tw
