/*
 * Builds the download strip once and hands its fill, label and panel to a playGameScript on the
 * canvas.
 */
#include "screens/PackDownloadBar.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/playGameScript.h"

namespace tw {

void BuildPackDownloadBar(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "PackDownloads", {1280, 720}, 50);
  auto* script = canvas->gameObject()->AddComponent<playGameScript>();
  GameObject* panel =
      UiFactory::CreateImage(canvas->transform(), "Strip", {0, 32}, {800, 56}, {0.08f, 0.1f, 0.16f, 1}, {0.5f, 0})
          ->gameObject();
  UiImage* back = UiFactory::CreateImage(panel->transform(), "Bar", {0, 12}, {760, 10}, {0.3f, 0.3f, 0.35f, 1});
  back->raycastTarget = false;
  UiImage* fill = UiFactory::CreateImage(panel->transform(), "Fill", {0, 12}, {760, 10}, {0.3f, 0.75f, 0.35f, 1});
  // A horizontal fill shows the share of the width given by fillAmount: 0.25 would show 190 of the
  // 760 units, and 0 shows none.
  fill->fillMethod = UiImage::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  UiText* label = UiFactory::CreateText(panel->transform(), "Percent", "", {0, -12}, {780, 28}, 18);
  label->color = {1, 1, 1, 1};
  script->fg.Reset(fill);
  script->percent.Reset(label);
  script->panel.Reset(panel);
  // Only the panel is hidden; the script sits on the canvas object above it and so stays active.
  panel->SetActive(false);
}

}  // namespace tw
