#include "progress/StageCardView.h"

#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ScoreIconManager.h"
#include "progress/StoredStars.h"

namespace tw {

int RefreshStageCard(Engine& engine, const std::string& code, UiText* title, UiText* button, UiImage* preview,
                     int previewTexture, ScoreIconManager* stars) {
  int current = StoredStars(engine, code);
  if (title) title->set_text("MAP " + code);
  if (button) button->set_text(code);
  if (stars) {
    stars->ScoreIcon = current;
    stars->UpdataScore();
  }
  if (preview) {
    preview->spriteTextureId = previewTexture;
    // A stage without a picture (not shipped yet) shows a plain dusk-blue panel.
    preview->color = previewTexture ? Color{1, 1, 1, 1} : Color{0.32f, 0.38f, 0.48f, 1};
  }
  return current;
}

}  // namespace tw
