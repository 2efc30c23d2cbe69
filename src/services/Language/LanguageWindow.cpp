/*
 * Lets the player pick the game's language and brings the pick back later. Each button made by
 * AddLanguageButtons calls ChooseLanguage, which switches Localization and saves the choice;
 * ApplySavedLanguage reads it back. LanguageWindow adds the dialog around those buttons and a
 * button that opens it, while a mark on each language button follows the current language by
 * itself.
 */
#include "services/Language/LanguageWindow.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "services/AudioManager.h"
#include "services/DialogShade.h"
#include "services/Language/Localization.h"
#include "services/Language/TMP_Lean.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {
namespace {

/// Shows which language button is the current language: its face turns gold.
class ChosenLanguageMark : public Behaviour<ChosenLanguageMark> {
 public:
  std::string code;
  // Compares on every update instead of waiting for a click, so the marks stay right on each set
  // of buttons, whoever changed the language.
  void LateUpdate() override {
    auto* image = gameObject()->GetComponent<UiImage>();
    if (!image) return;
    bool chosen = Localization::Of(engine()).language() == code;
    image->color = chosen ? Color{1.0f, 0.82f, 0.30f, 1} : Color{1, 1, 1, 1};
  }
};

}  // namespace

// Saves the position in Languages(), not the code, so reordering that list would change what
// stored choices mean. A refused code saves nothing.
void ChooseLanguage(Engine& engine, const std::string& code) {
  Localization& l = Localization::Of(engine);
  if (!l.SetLanguage(code)) return;
  const auto& all = Localization::Languages();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].code == code) SavedProgress::Of(engine).SetInt(SaveKeys::kLanguageChoice, static_cast<int>(i));
}

void ApplySavedLanguage(Engine& engine) {
  Localization::Of(engine).TranslateLabelsOf(engine);
  const auto& all = Localization::Languages();
  int choice = SavedProgress::Of(engine).GetInt(SaveKeys::kLanguageChoice);
  // A stored position outside the list is ignored and the current language stays: with 2
  // languages, 0 and 1 apply and 2 does not.
  if (choice >= 0 && choice < static_cast<int>(all.size())) Localization::Of(engine).SetLanguage(all[choice].code);
}

const MethodTable* LanguageWindow::Methods() const {
  static const MethodTable table = MakeMethods<LanguageWindow>({{"OpenLanguageWIndow", &LanguageWindow::OpenLanguageWIndow},
                                                                {"CloseLanguageWIndow", &LanguageWindow::CloseLanguageWIndow}});
  return &table;
}

void LanguageWindow::AddLanguageButtons(Transform& parent, float y) {
  const auto& all = Localization::Languages();
  float width = 260, gap = 30;
  // Centres the row on the parent: 2 buttons sit at -145 and 145 and span 550; 3 would span 840,
  // wider than the 640 window.
  float x = -(static_cast<float>(all.size()) - 1) * (width + gap) / 2;
  for (const auto& lang : all) {
    // Each language's name is written in that language, never translated.
    UiButton* b = UiFactory::CreateButton(parent, "Language " + lang.code, lang.name, {x, y}, {width, 60});
    // The listener runs long after the loop, so it holds its own copy of the code.
    std::string code = lang.code;
    b->onClick.AddListener([b, code] { ChooseLanguage(b->engine(), code); });
    b->gameObject()->AddComponent<ChosenLanguageMark>()->code = code;
    x += width + gap;
  }
}

LanguageWindow* LanguageWindow::Build(World& world, Transform* buttonParent, Vec2 buttonAt, Vec2 buttonAnchor) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "LanguageCanvas", {1280, 720}, 45);
  UiImage* window = UiFactory::CreateImage(canvas->transform(), "LanguageWindow", {0, 0}, {640, 300}, {0.12f, 0.16f, 0.22f, 1});
  // On the canvas rather than the window, so the component stays active while the window is
  // hidden.
  auto* lw = canvas->gameObject()->AddComponent<LanguageWindow>();
  lw->LanguageObject.Reset(window->gameObject());
  UiText* title = UiFactory::CreateText(window->transform(), "Title", "", {0, 100}, {560, 50}, 32);
  title->color = {0.95f, 0.96f, 0.98f, 1};
  Localized(title, "Language");
  AddLanguageButtons(window->transform(), 10);
  UiButton* close = UiFactory::CreateButton(window->transform(), "Close", "", {0, -100}, {180, 54});
  Localized(ChildAt(close->gameObject(), 0)->GetComponent<UiText>(), "Close");
  close->onClick.AddBinding(lw, "CloseLanguageWIndow");
  // Without a parent the opening button goes on the window's own canvas.
  Transform& parent = buttonParent ? *buttonParent : canvas->transform();
  UiButton* open = UiFactory::CreateButton(parent, "LanguageButton", "", buttonAt, {150, 48}, buttonAnchor);
  Localized(ChildAt(open->gameObject(), 0)->GetComponent<UiText>(), "Language");
  open->onClick.AddBinding(lw, "OpenLanguageWIndow");
  DialogShade::Add(*window->gameObject());
  window->gameObject()->SetActive(false);
  return lw;
}

void LanguageWindow::Start() {
  if (!Audio) Audio.Reset(engine().world().Find(Names::kAudio));
  if (!audioScript && Audio) audioScript.Reset(Audio->GetComponent<AudioManager>());
}

void LanguageWindow::OpenLanguageWIndow() {
  if (LanguageObject) LanguageObject->SetActive(true);
  // With no audio script found the window still opens, only without these calls.
  if (audioScript) {
    audioScript->UpdateVolume();
    audioScript->ButtonClick();
  }
}

void LanguageWindow::CloseLanguageWIndow() {
  if (LanguageObject) LanguageObject->SetActive(false);
}

}  // namespace tw
