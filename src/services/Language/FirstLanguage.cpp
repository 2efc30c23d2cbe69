/*
 * Builds a full-screen language prompt and hides it once it is confirmed. Build puts the title,
 * the shared language buttons and OK on one cover image, and the component sits on that cover, so
 * deactivating its own object hides them all. Awake and confirm share one saved flag: confirm sets
 * it to 1, and Awake hides the prompt if it finds 1.
 */
#include "services/Language/FirstLanguage.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "services/Language/LanguageWindow.h"
#include "services/Language/TMP_Lean.h"
#include "shared/ChildAt.h"

namespace tw {

const MethodTable* FirstLanguage::Methods() const {
  static const MethodTable table = MakeMethods<FirstLanguage>({{"confirm", &FirstLanguage::confirm}});
  return &table;
}

FirstLanguage* FirstLanguage::Build(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "FirstLanguageCanvas", {1280, 720}, 50);
  UiImage* cover = UiFactory::CreateImage(canvas->transform(), "FirstLanguage", {0, 0}, {1280, 720}, {0.06f, 0.09f, 0.14f, 0.92f});
  UiText* title = UiFactory::CreateText(cover->transform(), "Title", "", {0, 120}, {900, 60}, 36);
  title->color = {0.95f, 0.96f, 0.98f, 1};
  Localized(title, "Choose your language");
  LanguageWindow::AddLanguageButtons(cover->transform(), 10);
  UiButton* ok = UiFactory::CreateButton(cover->transform(), "Confirm", "", {0, -120}, {200, 60});
  Localized(ChildAt(ok->gameObject(), 0)->GetComponent<UiText>(), "OK");
  auto* prompt = cover->gameObject()->AddComponent<FirstLanguage>();
  ok->onClick.AddBinding(prompt, "confirm");
  return prompt;
}

void FirstLanguage::Awake() {
  if (SavedProgress::Of(engine()).GetInt(SaveKeys::kLanguage) == 1) gameObject()->SetActive(false);
}

// Records only that the prompt was answered; ChooseLanguage saves the language itself when its
// button is clicked, so OK without a pick keeps the current one.
void FirstLanguage::confirm() {
  SavedProgress::Of(engine()).SetInt(SaveKeys::kLanguage, 1);
  gameObject()->SetActive(false);
}

}  // namespace tw
