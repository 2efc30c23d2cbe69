#include "progress/LoadBackgroundSet.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "progress/StagePictures.h"

namespace tw {

std::string LoadBackgroundSet::PreviousLevel;

void LoadBackgroundSet::Show(const std::string& code) {
  if (code.empty()) return;
  LevelNameLast = code;
  NameMap = code.substr(code.size() - 1);
  NumberMap = std::clamp(NameMap[0] - 'A' + 1, 1, 8);
  if (BaseImage) {
    int picture = img[static_cast<size_t>(NumberMap - 1)];
    if (picture == 0)
      if (auto* pictures = engine().GetSystem<StagePictures>()) picture = pictures->TextureFor(code);
    BaseImage->spriteTextureId = picture;
    BaseImage->gameObject()->SetActive(picture != 0);
  }
  Sorry = SavedProgress::Of(engine()).GetInt(SaveKeys::kSorry);
  if (!Apologize) return;
  // Shown coming from the menu, or between stages on the gameplay cover; otherwise left as it is.
  bool fromMenu = PreviousLevel == "Menu";
  if (Sorry != 1)
    Apologize->SetActive(false);
  else if (fromMenu || !isMainMenu)
    Apologize->SetActive(true);
}

void LoadBackgroundSet::OnDestroy() { PreviousLevel = engine().scenes().activeScene(); }

}  // namespace tw
