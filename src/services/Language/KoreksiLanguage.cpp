#include "services/Language/KoreksiLanguage.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "services/Language/LanguageWindow.h"
#include "shared/ChildAt.h"

namespace tw {

void KoreksiLanguage::Awake() {
  World& world = engine().world();
  GameObject* pause = ChildAt(world.Find("D_CanvasDisp"), 2);
  ButtonLangOff.Reset(ChildAt(ChildAt(pause, 0), 5));
  if (GameObject* local = world.Find("LeanLocalization")) world.Destroy(local);
  ApplySavedLanguage(engine());
  // The shared button takes the place of the stage's own; a stage screen without one has
  // no language button (the language is then chosen on the menu).
  if (!ButtonLangOff || world.Find("LanguageCanvas")) return;
  auto* rect = ButtonLangOff->GetComponent<UiRect>();
  ButtonLangOff->SetActive(false);
  LanguageWindow::Build(world, ButtonLangOff->transform().parent(),
                        rect ? rect->anchoredPosition : Vec2{}, rect ? rect->anchorMin : Vec2{0.5f, 0.5f});
}

}  // namespace tw
