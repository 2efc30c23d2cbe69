/*
 * Builds the five-star dialog and carries out its buttons for the three variants. BuildDialog
 * creates it hidden and binds the buttons by name; a star press goes through Star, which records
 * the rating and enables Rate, and the variant's own Rate decides what is saved and opened before
 * closing. The shared members are templates defined here, so they are instantiated here for each
 * variant.
 */
#include "services/Rating/RateGame.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "services/Rating/StorePage.h"
#include "shared/ChildAt.h"

namespace tw {
namespace {

constexpr Color kDim{0, 0, 0, 0.55f}, kCard{0.12f, 0.16f, 0.22f, 1}, kGold{1.0f, 0.80f, 0.16f, 1};
constexpr Color kEmpty{0.45f, 0.50f, 0.58f, 1}, kWhite{0.95f, 0.96f, 0.98f, 1};

void MarkRated(Engine& engine) { SavedProgress::Of(engine).SetInt(SaveKeys::kRated, 1); }

}  // namespace

template <class T>
const MethodTable* RateDialog<T>::Methods() const {
  // The names are the ones BuildDialog binds, including "Star" plus a digit, so a rename has to be
  // made in both places. &T::Rate picks the variant's own method, and each T has its own table.
  static const MethodTable table = MakeMethods<T>({{"Star1", &T::Star1}, {"Star2", &T::Star2}, {"Star3", &T::Star3},
                                                   {"Star4", &T::Star4}, {"Star5", &T::Star5}, {"Rate", &T::Rate},
                                                   {"Close", &T::Close}});
  return &table;
}

template <class T>
void RateDialog<T>::Star(int n) {
  // Star(3) stores 3, shows the filled stars 0 to 2 and hides 3 and 4, so a lower choice also
  // takes back a higher one.
  RateCount = static_cast<float>(n);
  for (int i = 0; i < 5; ++i)
    if (Buttons[static_cast<size_t>(i)]) Buttons[static_cast<size_t>(i)]->SetActive(i < n);
  if (!RateButton) return;
  RateButton->interactable = true;
  if (GameObject* label = ChildAt(RateButton->gameObject(), 0)) label->GetComponent<UiText>()->color = {1, 1, 1, 1};
}

template <class T>
T* RateDialog<T>::BuildDialog(Transform& parent) {
  UiImage* dim = UiFactory::CreateImage(parent, "RateDialog", {0, 0}, {4000, 4000}, kDim);
  auto* dialog = dim->gameObject()->AddComponent<T>();
  UiImage* card = UiFactory::CreateImage(dim->transform(), "Card", {0, 0}, {620, 340}, kCard);
  UiText* title = UiFactory::CreateText(card->transform(), "Title", "Enjoying Trusswork?", {0, 120}, {560, 50}, 32);
  title->color = kWhite;
  UiText* ask = UiFactory::CreateText(card->transform(), "Ask", "Tap a star to rate the game.", {0, 75}, {560, 30}, 20);
  ask->color = kWhite;
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i + 1);
    // (i - 2) * 90 centres the row on the card: x is -180, -90, 0, 90 and 180.
    UiButton* star = UiFactory::CreateButton(card->transform(), "Star" + n, "", {(i - 2) * 90.0f, 0}, {80, 80});
    star->gameObject()->GetComponent<UiImage>()->color = {0, 0, 0, 0};
    // The button's own label, its child 0, serves as the empty star. The filled star is a separate
    // text of the same size over it, which Star switches on and off.
    UiText* outline = ChildAt(star->gameObject(), 0)->GetComponent<UiText>();
    outline->set_text("\u2606");
    outline->fontSize = 64;
    outline->color = kEmpty;
    UiText* filled = UiFactory::CreateText(star->transform(), "Filled", "\u2605", {0, 0}, {80, 80}, 64);
    filled->color = kGold;
    filled->gameObject()->SetActive(false);
    dialog->Buttons[static_cast<size_t>(i)].Reset(filled->gameObject());
    star->onClick.AddBinding(dialog, "Star" + n);
  }
  UiButton* rate = UiFactory::CreateButton(card->transform(), "RateButton", "Rate", {-110, -115}, {200, 60});
  rate->interactable = false;
  rate->onClick.AddBinding(dialog, "Rate");
  dialog->RateButton.Reset(rate);
  UiButton* later = UiFactory::CreateButton(card->transform(), "NotNow", "Not now", {110, -115}, {200, 60});
  later->onClick.AddBinding(dialog, "Close");
  // Hidden last, once everything is wired; whoever opens the dialog activates this backdrop
  // object, which carries the component and the card.
  dim->gameObject()->SetActive(false);
  return dialog;
}

// Other source files see only the declarations in the header, so a new variant needs its own line
// here or its Methods and BuildDialog will not link.
template class RateDialog<RateGame>;
template class RateDialog<RateGame2>;
template class RateDialog<RateGameOnHint>;

void RateGame::Rate() {
  Log::Debug("ReviewBegin");
  // Any rating counts as rated here, even 1 to 3 stars, which just close the dialog; 4 or 5 also
  // open the page.
  MarkRated(engine());
  if (RateCount >= 4) OpenAddress(StorePageAddress(engine()));
  Close();
}

void RateGame::OpenReview() {
  Log::Debug("RateRequested");
  StartCoroutine(ReviewFlow());
}

Routine RateGame::ReviewFlow() {
  co_await WaitForSeconds{1};
  // The store's review sheet: on a desktop, its page.
  OpenAddress(StorePageAddress(engine()));
}

void RateGame2::Rate() {
  Log::Debug("ReviewBegin");
  MarkRated(engine());
  // "IAP_Rate" chooses the store's in-app sheet over its page; a desktop has only the page.
  if (RateCount >= 4) OpenAddress(StorePageAddress(engine()));
  Close();
}

void RateGameOnHint::Rate() {
  Log::Debug("ReviewBegin");
  if (RateCount >= 4) {
    // Below 4 stars nothing is saved, so the rate buttons and the automatic offer stay available.
    MarkRated(engine());
    OpenAddress(StorePageAddress(engine()));
  }
  Close();
}

}  // namespace tw
