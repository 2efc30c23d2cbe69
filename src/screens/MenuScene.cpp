/*
 * Assembles the main menu from code: a gradient camera, the main canvas with title, star total and
 * map carousel, then the quit prompt, help sheet, frame-rate components and service dialogs.
 * Presses travel from buttons to MenuBack or the carousel through methods bound by name, so those
 * components are created before the buttons that use them. MenuBack in turn holds the carousel,
 * the prompt and the help sheet, which lets its key handling act on the same objects as the
 * buttons. The order of building matters at the end, where later pieces must cover earlier ones.
 */
#include "screens/MenuScene.h"
#include "screens/PackDownloadBar.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "progress/AllStar.h"
#include "progress/MenuSwipe_button.h"
#include "progress/StoredStars.h"
#include "screens/ButtonLabel.h"
#include "screens/HelpOverlay.h"
#include "screens/MapPage.h"
#include "screens/MenuBack.h"
#include "screens/WarmUpCover.h"
#include "services/FPS_MainMenu.h"
#include "services/FrameRateManager.h"
#include "services/GameServicePanel.h"
#include "services/Language/FirstLanguage.h"
#include "services/Language/LanguageWindow.h"
#include "services/Rating/RatingScreens.h"
#include "services/Language/TMP_Lean.h"
#include "shared/Tags.h"

namespace tw {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

void Backdrop(World& world) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->set_tag(Tags::kMainCamera);
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundTop = {0.09f, 0.16f, 0.30f, 1};
  camera->backgroundBottom = {0.20f, 0.36f, 0.52f, 1};
}

MenuSwipe_button* Carousel(Canvas& canvas) {
  GameObject* strip = UiFactory::CreateObject(canvas.transform(), "Pages", {0, 0}, {1280, 720});
  auto* carousel = strip->AddComponent<MenuSwipe_button>();
  // The strip is both the parent of the pages and the rect given to the carousel, so moving it
  // moves every page.
  carousel->strip.Reset(strip->GetComponent<UiRect>());
  for (int map = 1; map <= MenuSwipe_button::kPages; ++map) {
    // Pages stand side by side, one page width apart: map 1 at x = 0, map 3 at x = 2560. They are
    // built inactive, and the item list keeps them in map order.
    GameObject* page = MapPage::Build(strip->transform(), map, false, {1280.0f * static_cast<float>(map - 1), 0}, false);
    carousel->_menuItem.emplace_back(page);
  }
  UiButton* prev = UiFactory::CreateButton(canvas.transform(), "Prev", "\u2190", {40, -10}, {62, 120}, {0, 0.5f});
  UiButton* next = UiFactory::CreateButton(canvas.transform(), "Next", "\u2192", {-40, -10}, {62, 120}, {1, 0.5f});
  UiText* hint = UiFactory::CreateText(canvas.transform(), "Hint",
                                       "Click a card to play. A star on a stage opens the next one.   F1 or ?: help",
                                       {0, 38}, {1100, 36}, 22, {0.5f, 0});
  hint->color = {0.82f, 0.87f, 0.94f, 1};
  // The English text is given twice, here and at creation, so an edit must change both.
  Localized(hint, "Click a card to play. A star on a stage opens the next one.   F1 or ?: help");
  prev->onClick.AddBinding(carousel, "PrevSwipe");
  next->onClick.AddBinding(carousel, "nextSwipe");
  // The carousel also holds the two button objects themselves, apart from the presses bound above.
  carousel->Prev_Button.Reset(prev->gameObject());
  carousel->Next_Button.Reset(next->gameObject());
  return carousel;
}

GameObject* QuitPrompt(Canvas& canvas, MenuBack* back) {
  // The shade fills the 1280 by 720 canvas and is the parent of the box, so one switch shows or
  // hides the whole prompt.
  UiImage* shade = UiFactory::CreateImage(canvas.transform(), "QuitPrompt", {0, 0}, {1280, 720}, {0, 0, 0, 0.6f});
  UiImage* box = UiFactory::CreateImage(shade->transform(), "Box", {0, 0}, {520, 230}, {0.07f, 0.09f, 0.15f, 1});
  UiText* ask = UiFactory::CreateText(box->transform(), "Ask", "Quit Trusswork?", {0, 50}, {480, 50}, 34);
  ask->color = kWhite;
  Localized(ask, "Quit Trusswork?");
  UiButton* quit = UiFactory::CreateButton(box->transform(), "Quit", "Quit", {-110, -50}, {180, 60});
  UiButton* stay = UiFactory::CreateButton(box->transform(), "Stay", "Stay", {110, -50}, {180, 60});
  // This button really quits; the one in the menu's corner only opens the prompt.
  quit->onClick.AddBinding(back, "Quit");
  stay->onClick.AddBinding(back, "ClosePrompt");
  Localized(ButtonLabel(quit), "Quit");
  Localized(ButtonLabel(stay), "Stay");
  // Starts hidden. MenuBack reads this object's active state to tell whether the prompt is open,
  // so the shade is returned and not the box.
  shade->gameObject()->SetActive(false);
  return shade->gameObject();
}

}  // namespace

void BuildMenuScene(Engine& engine, bool developer) {
  World& world = engine.world();
  Backdrop(world);
  Canvas* canvas = UiFactory::CreateCanvas(world, "Menu");
  UiText* title = UiFactory::CreateText(canvas->transform(), "Title", "TRUSSWORK", {0, -44}, {600, 60}, 48, {0.5f, 1});
  title->color = kWhite;
  // The total is counted once, while the text is built. Nothing here refreshes it, so new stars
  // show when the scene is loaded again.
  UiText* total = UiFactory::CreateText(canvas->transform(), "TotalStars", "\u2605 " + std::to_string(TotalStoredStars(engine)),
                                        {-190, -44}, {200, 50}, 34, {1, 1});
  total->color = {1, 0.80f, 0.16f, 1};
  total->alignment = TextAnchor::MiddleRight;
  MenuSwipe_button* carousel = Carousel(*canvas);

  // MenuBack sits on an object of its own, outside the canvases, and hiding the prompt therefore
  // does not stop its Update.
  GameObject* backObject = world.CreateObject("MenuBack");
  auto* back = backObject->AddComponent<MenuBack>();
  UiButton* quit = UiFactory::CreateButton(canvas->transform(), "QuitButton", "Quit", {80, -44}, {120, 56}, {0, 1});
  quit->onClick.AddBinding(back, "OpenPrompt");
  Localized(ButtonLabel(quit), "Quit");
  // AllStar and its two buttons exist only in developer mode; otherwise the component is not even
  // added.
  if (developer) {
    auto* allStar = backObject->AddComponent<AllStar>();
    // The listeners below outlive this call, so they copy a pointer to the engine, which must
    // outlive the buttons.
    Engine* e = &engine;
    // Between "Quit" and the title: small, marked as the developer's.
    UiButton* all = UiFactory::CreateButton(canvas->transform(), "DevAllStars", "Dev: all stars", {225, -44}, {150, 56}, {0, 1});
    // Starts 160 to the right of the button before it, which leaves 10 between two buttons 150
    // wide.
    UiButton* maps = UiFactory::CreateButton(canvas->transform(), "DevOpenMap", "Dev: +10 stars", {385, -44}, {150, 56}, {0, 1});
    all->onClick.AddBinding(allStar, "GetAllStar");
    maps->onClick.AddBinding(allStar, "UnlockAllMap");
    for (UiButton* b : {all, maps}) {
      // Child 0 is the button's label; the smaller type helps these longer captions fit the width.
      b->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<UiText>()->fontSize = 18;
      b->onClick.AddListener([e] { e->scenes().LoadScene("Menu"); });  // show the new stars
    }
  }
  // MenuBack pages only when this is set; without it the arrow keys do nothing.
  back->Carousel.Reset(carousel);
  // The prompt's shade goes over every button of the menu and the dialogs they open (all
  // below 48), so a click beside its box answers nothing else; the first-run language
  // prompt, the pack strip and the store notice stay above it.
  back->QuitPrompt.Reset(QuitPrompt(*UiFactory::CreateCanvas(world, "QuitCanvas", {1280, 720}, 48), back));
  HelpOverlay* help = HelpOverlay::Build(world, "Menu controls",
                                         {"Click a stage card to play it. A stage opens once the stage",
                                          "before it has at least one star.",
                                          "Other maps: the \u2190 \u2192 buttons, arrow keys, A / D or a sideways",
                                          "drag. A map opens when your stars over all stages reach its lock.",
                                          "Esc: quit (asks first)      F1 or ?: this sheet"},
                                         {-40, -44});
  help->closeOnEscape = false;  // the menu's Esc handler closes it first
  back->Help.Reset(help);

  GameObject* pacing = world.CreateObject("Advanced FPS Counter");
  pacing->AddComponent<FrameRateManager>();
  pacing->AddComponent<FPS_MainMenu>();
  // The corner buttons live on the menu's canvas, under every dialog they open.
  GameServicePanel::Build(world, &canvas->transform());
  // Takes the menu canvas as parent for its corner button, at the bottom left.
  LanguageWindow::Build(world, &canvas->transform(), {95, 96}, {0, 0});
  AddMenuRating(world, canvas->transform());
  FirstLanguage::Build(world);
  BuildPackDownloadBar(world);
  BuildWarmUpCover(engine);  // last: over everything, and hidden unless this is the first start
}

}  // namespace tw
