/*
 * Runs a stage card that swaps stages inside the running scene. Awake finds the loader by its
 * object's name, builds the stage code, draws the card and then resolves the code to an index.
 * Confirming passes that index to the loader and closes the map browser the card sits in. A code
 * that does not parse blocks confirming.
 */
#include "progress/ParentMapControl_inGame.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ColorButtonMap.h"
#include "progress/InGameMapBrowser.h"
#include "progress/InteractableButton.h"
#include "progress/LevelLoad.h"
#include "progress/Number_Map.h"
#include "progress/ScoreIconManager.h"
#include "progress/StageCardView.h"
#include "progress/StagePictures.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

void ParentMapControl_inGame::VisitRefs(RefVisitor& v) {
  v(TitleText);
  v(ButtonText);
  v(PreviewObject);
  v(ColorMap);
  v(StarManage);
  v(number_Map);
  v(_levelManager);
}

const MethodTable* ParentMapControl_inGame::Methods() const {
  static const MethodTable table =
      MakeMethods<ParentMapControl_inGame>({{"ConfirmLoad", &ParentMapControl_inGame::ConfirmLoad}});
  return &table;
}

void ParentMapControl_inGame::Awake() {
  if (GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager))
    _levelManager.Reset(manager->GetComponent<LevelLoad>());
  if (number_Map) ThisMap = number_Map->NumberMap + InputMapCode;
  if (auto* pictures = engine().GetSystem<StagePictures>()) PreviewSprite = pictures->TextureFor(ThisMap);
  RefreshAndTint();
  ComputeIndex();
}

void ParentMapControl_inGame::OnEnable() {
  // Enabling redraws the card but keeps the index and picture that Awake worked out.
  if (!ThisMap.empty()) RefreshAndTint();
}

void ParentMapControl_inGame::RefreshAndTint() {
  CurrentStar = RefreshStageCard(engine(), ThisMap, TitleText.get(), ButtonText.get(), PreviewObject.get(), PreviewSprite,
                                 StarManage.get());
  // Needs the star count just refreshed above, so the tint must come second.
  if (ColorMap) ColorMap->color = ColorButtonMap::For(CurrentStar);
}

void ParentMapControl_inGame::ComputeIndex() {
  auto code = StageCode::Parse(ThisMap);
  if (code) {
    _targetLevelIndex = code->index();
    badCode_ = false;
    return;
  }
  // The index from before stays, but a card that does not know its own stage must not open
  // whatever stage that index happens to be.
  badCode_ = true;
  Log::Error("Stage card: '" + ThisMap + "' is not a stage code; the card stays locked.");
  // The lock button is optional; without one, badCode_ alone still stops ConfirmLoad.
  if (auto* lock = gameObject()->GetComponent<InteractableButton>()) lock->ForceLocked("Locked");
}

void ParentMapControl_inGame::ConfirmLoad() {
  if (badCode_ || !_levelManager) return;
  // A loading cover that starts without a stage code reads MapLoad from the loader, so it is set
  // before the load is requested.
  _levelManager->MapLoad = ThisMap;
  _levelManager->LoadLevelWithPrefabs(_targetLevelIndex);  // behind the loading screen
  // The request returns no result, so the browser closes even if the loader ignored it.
  if (auto* browser = gameObject()->GetComponentInParent<InGameMapBrowser>()) browser->CloseMap();
}

}  // namespace tw
