/*
 * Follows a stage from its loading to its finish. InitializeLevelData reads the stored rating and
 * asks analytics whether it is usable; Update picks up the answer on a later frame and sends the
 * start events once. At the finish, SaveFinishStars compares CurrentStar with SavedStar, which
 * must keep the old rating until Save3Star reads it again.
 */
#include "progress/ScoreManager.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/SavedProgress.h"
#include "progress/WarmUp_Controll.h"
#include "services/Analytics.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* ScoreManager::Methods() const {
  static const MethodTable table = MakeMethods<ScoreManager>({{"SaveStar", &ScoreManager::SaveStar},
                                                               {"FinishStarDisp", &ScoreManager::FinishStarDisp}});
  return &table;
}

void ScoreManager::VisitRefs(RefVisitor& v) {
  v(StarObj2);
  v(StarObj3);
  v(FinishDisp);
}

void ScoreManager::InitializeLevelData(const std::string& mapCode) {
  SceneName = mapCode;
  EventAnalitycsName = "Level_" + mapCode;
  SavedStar = SavedProgress::Of(engine()).Stars(mapCode);
  FinishDisp.Reset(ChildAt(gameObject()->world().Find(Names::kDCanvasDisp), 3));
  GameObject* stars = ChildAt(FinishDisp.get(), 5);
  StarObj2.Reset(ChildAt(stars, 2));
  StarObj3.Reset(ChildAt(stars, 3));

  startReported_ = false;
  // A new state for each load drops the old one, so a late answer for the previous stage finds its
  // weak pointer expired and cannot start this one.
  readiness_ = std::make_shared<Readiness>();
  // A stage opened behind the first start's warm-up is not played: it starts no level.
  if (WarmUp_Controll::Warming(engine())) return;
  if (auto* analytics = engine().GetSystem<Analytics>()) {
    std::weak_ptr<Readiness> state = readiness_;
    analytics->CheckReadiness([state](bool ready, const std::string& status) {
      if (auto s = state.lock()) {
        // The plain string goes first: storing `answered` last publishes it, and Update reads it
        // only after seeing that flag.
        s->status = status;
        s->ready = ready;
        s->answered = true;
      }
    });
  }
}

void ScoreManager::Update() {
  // During the warm-up nobody asks, so `answered` stays false and no start event is sent.
  if (!readiness_ || startReported_ || !readiness_->answered) return;
  startReported_ = true;
  if (!readiness_->ready) {
    Log::Error("Analytics is not usable: " + readiness_->status);
    return;
  }
  if (auto* analytics = engine().GetSystem<Analytics>()) {
    analytics->LogEvent("level_start", SceneName, {{"level_name", SceneName}});
    analytics->LogEvent(EventAnalitycsName, SceneName);
  }
}

void ScoreManager::FinishStarDisp() {
  if (StarObj2) StarObj2->SetActive(CurrentStar >= 2);
  if (StarObj3) StarObj3->SetActive(CurrentStar >= 3);
  if (!analyticsReady()) return;
  if (auto* analytics = engine().GetSystem<Analytics>()) {
    analytics->LogEvent("level_complete", SceneName, {{"level_name", SceneName}});
    analytics->LogEvent(EventAnalitycsName + "_complete", SceneName);
  }
}

void ScoreManager::SaveFinishStars() {
  NilaiPenambahanStar = 0;
  Increase3StarCount = false;
  // With 1 star stored and 3 earned, this sets the gain to 2.
  PenambahanStar();
  SaveStar();
  Save3Star();
  SaveTutorial();
  // SavedStar has been read again by now; once it equals CurrentStar, this call changes nothing
  // and the gain of 2 stays.
  PenambahanStar();
}

void ScoreManager::PenambahanStar() {
  if (SavedStar < CurrentStar) NilaiPenambahanStar = CurrentStar - SavedStar;
}

void ScoreManager::SaveStar() {
  if (SavedStar < CurrentStar) SavedProgress::Of(engine()).SetInt(SaveKeys::Stars(SceneName), CurrentStar);
}

void ScoreManager::Save3Star() {
  SavedProgress progress = SavedProgress::Of(engine());
  if (CurrentStar == 3) {
    progress.SetInt(SaveKeys::ThreeStar(SceneName), 1);
    // SavedStar still holds the rating from before this finish, so a repeated three-star result
    // leaves the flag false.
    if (SavedStar < 3) Increase3StarCount = true;
  }
  SavedStar = progress.Stars(SceneName);
}

void ScoreManager::SaveTutorial() { SavedProgress::Of(engine()).SetInt(SaveKeys::kTutorial, 1); }

}  // namespace tw
