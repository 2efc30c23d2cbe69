/*
 * Builds a page of stage cards in code and wires each card to the components that lock it, hold
 * its stars and load its stage. Build makes the page inactive, adds the heading, calls Card eight
 * times, adds the lesson lock on map 1, lays the cover on and only then applies the active
 * argument. The cards of a page share one ButtonColor, and in a stage one Number_Map too. The
 * inGame flag picks the control a card gets, but both kinds answer a press through "ConfirmLoad".
 */
#include "screens/MapPage.h"

#include "platform/engine/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ButtonColor.h"
#include "progress/ColorButtonMap.h"
#include "progress/InteractableButton.h"
#include "progress/LockControl.h"
#include "screens/LockTutorial.h"
#include "screens/LockTutorial2.h"
#include "progress/Number_Map.h"
#include "progress/ParentMapControl.h"
#include "progress/ParentMapControl_inGame.h"
#include "progress/ScoreIconManager.h"
#include "services/Language/TMP_Lean.h"

namespace tw {
namespace {

constexpr Vec2 kCardSize{262, 212};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1, 0.80f, 0.16f, 1};

UiText* Label(Transform& parent, const char* name, std::string text, Vec2 at, Vec2 size, float fontSize, Color color,
              TextAnchor align = TextAnchor::MiddleCenter) {
  UiText* t = UiFactory::CreateText(parent, name, std::move(text), at, size, fontSize);
  t->color = color;
  t->alignment = align;
  return t;
}

/// Three grey outline stars with gold stars over them, shown one by one.
ScoreIconManager* Stars(Transform& card) {
  GameObject* holder = UiFactory::CreateObject(card, "Stars", {62, -82}, {120, 36});
  auto* icons = holder->AddComponent<ScoreIconManager>();
  // Pointers to the three fields let the loop fill Star1, Star2 and Star3 from left to right.
  Ref<GameObject>* slots[] = {&icons->Star1, &icons->Star2, &icons->Star3};
  for (int i = 0; i < 3; ++i) {
    // Gives x = -38, 0 and 38, so the row is centred on its holder.
    Vec2 at{-38.0f + 38.0f * static_cast<float>(i), 0};
    Label(holder->transform(), "Empty", "\u2606", at, {38, 36}, 32, {0.35f, 0.38f, 0.45f, 1});
    slots[i]->Reset(Label(holder->transform(), "Star", "\u2605", at, {38, 36}, 32, kGold)->gameObject());
  }
  return icons;
}

/// A card: the button face; child 0 the code (dimmed while closed), then the picture, the
/// stars and the closed mark over the picture.
void Card(Transform& page, ButtonColor* group, Number_Map* number, int map, char letter, bool inGame, Vec2 at) {
  // Build finds the cards of map 1 again by this name, so a change here must be made there too.
  std::string name = std::string("Card ") + letter;
  UiButton* button = UiFactory::CreateButton(page, name, "", at, kCardSize);
  GameObject* card = button->gameObject();
  button->disabledColor = {0.62f, 0.66f, 0.72f, 1};  // closed cards dim but stay solid over a stage
  // Child 0 is the button's own label, created empty; it is reused for the stage code. Children
  // added below come after it, which keeps the index valid.
  UiText* code = card->transform().GetChild(0)->gameObject()->GetComponent<UiText>();
  code->gameObject()->set_name("Code");
  code->fontSize = 32;
  code->alignment = TextAnchor::LowerLeft;
  code->color = {0.10f, 0.14f, 0.22f, 1};
  UiImage* picture = UiFactory::CreateImage(card->transform(), "Preview", {0, 26}, {244, 137}, kWhite);
  // The picture takes no pointer hits, so a press on it still counts for the button beneath.
  picture->raycastTarget = false;
  ScoreIconManager* stars = Stars(card->transform());

  // Same position and size as the picture, so that it covers it exactly; change both together.
  // Build also looks this object up by the name "Closed".
  UiImage* mark = UiFactory::CreateImage(card->transform(), "Closed", {0, 26}, {244, 137}, {0.05f, 0.07f, 0.12f, 0.72f});
  mark->raycastTarget = false;
  UiText* why = Label(mark->transform(), "Why", "Locked", {0, 0}, {240, 40}, 28, kWhite);
  Localized(why, "Locked");  // or "Coming soon", set by the lock

  auto* lock = card->AddComponent<InteractableButton>();
  lock->BaseButton.Reset(group);
  lock->Kode = letter;
  // Depends on the map alone, so all eight cards of a page receive the same code.
  lock->KodeOnlyA = MapPage::KodeOnlyA(map);
  lock->LockedMark.Reset(mark->gameObject());
  lock->LockedText.Reset(why);

  // The number pointer is null on menu pages, so only this branch may use it.
  if (inGame) {
    auto* control = card->AddComponent<ParentMapControl_inGame>();
    control->InputMapCode = std::string(1, letter);
    control->ButtonText.Reset(code);
    control->PreviewObject.Reset(picture);
    control->ColorMap.Reset(card->GetComponent<UiImage>());
    control->StarManage.Reset(stars);
    control->number_Map.Reset(number);
    // The press is bound by name, so renaming the method on the control means changing this string
    // as well.
    button->onClick.AddBinding(control, "ConfirmLoad");
  } else {
    auto* control = card->AddComponent<ParentMapControl>();
    control->InputMapCode = std::string(1, letter);
    control->ButtonText.Reset(code);
    control->PreviewObject.Reset(picture);
    control->StarManage.Reset(stars);
    control->ParentMapScript.Reset(group);
    auto* tint = card->AddComponent<ColorButtonMap>();
    tint->ParentMap.Reset(group);
    tint->ThisCodeMap = std::string(1, letter);
    button->onClick.AddBinding(control, "ConfirmLoad");
  }
}

/// The cover of a map not open yet: how many stars the player has and how many it takes.
void Lock(Transform& page, int map) {
  // The cover reaches from y = -256 to 224. That hides both card rows, which lie between -234 and
  // 216, and leaves the heading at 262 in view.
  UiImage* cover = UiFactory::CreateImage(page, "Lock", {0, -16}, {1200, 480}, {0.06f, 0.08f, 0.14f, 0.94f});
  auto* lock = cover->gameObject()->AddComponent<LockControl>();
  lock->minimumStar = MapPage::LockMinimum(map);
  Transform& t = cover->transform();
  UiText* title = Label(t, "Title", "", {0, 90}, {900, 56}, 44, kWhite);
  Localized(title, "Map {0} is locked");
  // Fills {0} with the map number. The title must already carry its TMP_Lean when this runs.
  title->gameObject()->GetComponent<TMP_Lean>()->SetArguments({std::to_string(map)});
  UiText* hint = Label(t, "Hint", "", {0, 30}, {900, 40}, 26, {0.8f, 0.85f, 0.92f, 1});
  Localized(hint, "Earn stars on the stages before it to open this map.");
  Label(t, "Star", "\u2605", {-90, -50}, {60, 64}, 54, kGold);
  lock->InputText.Reset(Label(t, "Total", "0", {-50, -50}, {100, 64}, 50, kWhite, TextAnchor::MiddleRight));
  lock->MinimumText.Reset(Label(t, "Minimum", "/0", {66, -50}, {130, 64}, 50, kWhite, TextAnchor::MiddleLeft));
}

}  // namespace

// Map 1 and anything below it need no stars; each later map adds 10, so map 2 needs 10 and map 5
// needs 40.
int MapPage::LockMinimum(int map) { return map <= 1 ? 0 : 10 * (map - 1); }

// Names the last stage of the map before: map 3 gives "2H".
std::string MapPage::KodeOnlyA(int map) { return map <= 1 ? std::string() : std::to_string(map - 1) + "H"; }

GameObject* MapPage::Build(Transform& parent, int map, bool inGame, Vec2 position, bool active) {
  GameObject* page = UiFactory::CreateObject(parent, "MapPage " + std::to_string(map), position, {1280, 720});
  page->SetActive(false);  // the components below wake once their fields are set
  auto* group = page->AddComponent<ButtonColor>();
  group->NumberMap = std::to_string(map);
  // Stays null on menu pages and is passed to Card that way.
  Number_Map* number = nullptr;
  if (inGame) {
    number = page->AddComponent<Number_Map>();
    number->NumberMap = group->NumberMap;
  }
  UiText* heading = Label(page->transform(), "Heading", "", {0, 262}, {600, 56}, 44, kWhite);
  Localized(heading, "MAP {0}");
  heading->gameObject()->GetComponent<TMP_Lean>()->SetArguments({std::to_string(map)});
  for (int i = 0; i < 8; ++i) {
    // The column is i % 4 and the row changes at i = 4: card 0 stands at (-427.5, 110), card 5 at
    // (-142.5, -128). Steps of 285 and 238 leave gaps of 23 and 26 around a 262 by 212 card.
    Vec2 at{-427.5f + 285.0f * static_cast<float>(i % 4), i < 4 ? 110.0f : -128.0f};
    Card(page->transform(), group, number, map, static_cast<char>('A' + i), inGame, at);
  }
  if (map == 1) {
    // Until the lesson on 1A is done, the first map's other stages wait for it; once it is
    // done they are all open.
    std::vector<GameObject*> cards;
    for (char letter = 'B'; letter <= 'H'; ++letter)
      if (Transform* card = page->transform().Find(std::string("Card ") + letter)) cards.push_back(card->gameObject());
    if (inGame) {
      auto* lesson = page->AddComponent<LockTutorial2>();
      for (GameObject* card : cards) {
        lesson->lockButtons.emplace_back(card->GetComponent<UiButton>());
        // The same "Closed" object is also the card's LockedMark, so the lesson and the card's own
        // lock both refer to it.
        if (Transform* overlay = card->transform().Find("Closed")) lesson->lockObjects.emplace_back(overlay->gameObject());
      }
    } else {
      auto* lesson = page->AddComponent<LockTutorial>();
      for (GameObject* card : cards) lesson->Maps.emplace_back(card);
    }
  }
  // Added after the cards so that it lies over them.
  Lock(page->transform(), map);
  page->SetActive(active);
  return page;
}

}  // namespace tw
