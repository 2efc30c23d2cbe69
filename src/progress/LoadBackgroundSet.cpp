#include "progress/LoadBackgroundSet.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "progress/LevelLoad.h"
#include "progress/SavedProgress.h"
#include "progress/ScoreManager.h"
#include "progress/StagePictures.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

std::string LoadBackgroundSet::PreviousLevel;

std::optional<bool> LoadBackgroundSet::NoticeShown(int sorry, const std::string& previousLevel, bool isMainMenu,
                                                   bool early) {
  if (sorry != 1) return false;
  bool fromMenu = previousLevel == "Menu";
  // Between stages on a stage's cover, or coming from the menu on any but an early cover.
  if ((!fromMenu && !isMainMenu) || (fromMenu && !early)) return true;
  return std::nullopt;
}

void LoadBackgroundSet::Start() {
  GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager);
  if (Early) {
    auto* scores = manager ? manager->GetComponent<ScoreManager>() : nullptr;
    Show(scores ? scores->SceneName : std::string());
    StartCoroutine(HideParentsLater());
    return;
  }
  // The loader shows its cover for the stage it loads before the cover wakes; a cover
  // shown any other way reads the loader's stage itself.
  auto* loader = manager ? manager->GetComponent<LevelLoad>() : nullptr;
  if (LevelNameLast.empty() && loader) Show(loader->MapLoad);
}

void LoadBackgroundSet::Show(const std::string& code) {
  if (!code.empty()) {
    LevelNameLast = code;
    NameMap = code.substr(code.size() - 1);
    NumberMap = std::clamp(NameMap[0] - 'A' + 1, 1, 8);
  }
  // An early cover coming from the menu has no stage just played: it shows the first letter's.
  bool firstPicture = Early && PreviousLevel == "Menu";
  if (BaseImage && (!code.empty() || firstPicture)) {
    int picture = PictureOf(firstPicture ? 1 : NumberMap, code);
    BaseImage->spriteTextureId = picture;
    BaseImage->gameObject()->SetActive(picture != 0);
  }
  Sorry = SavedProgress::Of(engine()).GetInt(SaveKeys::kSorry);
  if (!Apologize) return;
  if (auto shown = NoticeShown(Sorry, PreviousLevel, isMainMenu, Early)) Apologize->SetActive(*shown);
}

int LoadBackgroundSet::PictureOf(int letter, const std::string& code) {
  if (int authored = img[static_cast<size_t>(letter - 1)]) return authored;
  // Without an authored picture: the card picture of that letter's stage on the same map.
  auto stage = StageCode::Parse(code);
  int map = stage ? stage->map : 1;
  auto* pictures = engine().GetSystem<StagePictures>();
  return pictures ? pictures->TextureFor(std::to_string(map) + static_cast<char>('A' + letter - 1)) : 0;
}

Routine LoadBackgroundSet::HideParentsLater() {
  // Real time: a cover must go even while the game stands at time scale 0.
  co_await WaitForSecondsRealtime{kEarlySeconds};
  if (ParentsObj) ParentsObj->SetActive(false);
}

void LoadBackgroundSet::OnDestroy() { PreviousLevel = engine().scenes().activeScene(); }

}  // namespace tw
