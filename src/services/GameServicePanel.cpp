/*
 * Builds one window and fills it either as the achievements list or as a leaderboard. Build
 * creates the title, a fixed set of hidden rows and the footer; Update polls the GameService for a
 * requested screen and calls the matching show method, which clears the rows, fills them through
 * SetRow and writes the footer. Rows and their parts are found by child position, so the creation
 * order in Build and BuildRow must stay in step with Row and SetRow.
 */
#include "services/GameServicePanel.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/DialogShade.h"
#include "services/GameService.h"
#include "services/Language/Localization.h"
#include "services/Language/TMP_Lean.h"
#include "services/ServiceButtons.h"
#include "shared/ChildAt.h"

namespace tw {
namespace {

constexpr float kRowHeight = 34;
constexpr float kPanelWidth = 760, kPanelHeight = 600;
constexpr Color kPanelColor{0.12f, 0.16f, 0.22f, 1};
constexpr Color kBarBack{0.25f, 0.30f, 0.38f, 1}, kBarFill{0.96f, 0.76f, 0.18f, 1};
constexpr Color kTextColor{0.95f, 0.96f, 0.98f, 1}, kHighlight{1.0f, 0.85f, 0.35f, 1};

UiText* Label(Transform& parent, const std::string& name, Vec2 pos, Vec2 size, float fontSize, TextAnchor align) {
  UiText* t = UiFactory::CreateText(parent, name, "", pos, size, fontSize);
  t->color = kTextColor;
  t->alignment = align;
  return t;
}

// Child order of a row: 0 the name, 1 the value, 2 the bar's back, 3 the bar's fill.
void BuildRow(Transform& panel, int index) {
  // Measured from the window's centre: row 0 is at 300 - 110 = 190 and row 12 at 190 - 408 = -218,
  // so the last row ends at -235, just above the footer's top edge at -240. A higher kRows or
  // kRowHeight would run into the footer.
  float y = kPanelHeight / 2 - 110 - index * kRowHeight;
  GameObject* row = UiFactory::CreateObject(panel, "Row " + std::to_string(index), {0, y}, {kPanelWidth - 60, kRowHeight});
  Label(row->transform(), "Name", {-140, 0}, {420, kRowHeight}, 20, TextAnchor::MiddleLeft);
  Label(row->transform(), "Value", {250, 0}, {160, kRowHeight}, 20, TextAnchor::MiddleRight);
  UiFactory::CreateImage(row->transform(), "BarBack", {100, 0}, {120, 10}, kBarBack);
  UiImage* fill = UiFactory::CreateImage(row->transform(), "BarFill", {100, 0}, {120, 10}, kBarFill);
  fill->fillMethod = UiImage::FillMethod::Horizontal;
  row->SetActive(false);
}

}  // namespace

// The bindings made in Build refer to methods by these texts, so a renamed entry must be changed
// in both places.
const MethodTable* GameServicePanel::Methods() const {
  static const MethodTable table = MakeMethods<GameServicePanel>(
      {{"ShowAchievements", &GameServicePanel::ShowAchievements}, {"Close", &GameServicePanel::Close}});
  return &table;
}

GameServicePanel* GameServicePanel::Build(World& world, Transform* buttonParent) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "GameServicePanel", {1280, 720}, 40);
  // The component sits on the canvas, not on the window, so Update still polls for requests while
  // the window is hidden.
  auto* panel = canvas->gameObject()->AddComponent<GameServicePanel>();
  if (buttonParent) {
    // Bottom right of the menu, above its hint line: the trophies.
    UiButton* ach = UiFactory::CreateButton(*buttonParent, "AchievementsButton", "", {-125, 96}, {200, 44}, {1, 0});
    Localized(ChildAt(ach->gameObject(), 0)->GetComponent<UiText>(), "Achievements");
    ach->onClick.AddBinding(ach->gameObject()->AddComponent<ShowAchivement>(), "ShowAchiv");
    UiButton* board = UiFactory::CreateButton(*buttonParent, "LeaderboardButton", "", {-335, 96}, {200, 44}, {1, 0});
    Localized(ChildAt(board->gameObject(), 0)->GetComponent<UiText>(), "Leaderboards");
    board->onClick.AddBinding(board->gameObject()->AddComponent<LeaderboardMenu>(), "OnShowLeaderBoard");
  }
  UiImage* window = UiFactory::CreateImage(canvas->transform(), "Window", {0, 0}, {kPanelWidth, kPanelHeight}, kPanelColor);
  Transform& w = window->transform();
  panel->Window.Reset(window->gameObject());
  panel->Title.Reset(Label(w, "Title", {0, kPanelHeight / 2 - 45}, {kPanelWidth - 40, 50}, 34, TextAnchor::MiddleCenter));
  // The rows must directly follow the title, since Row counts from child 1.
  for (int i = 0; i < kRows; ++i) BuildRow(w, i);
  panel->Footer.Reset(Label(w, "Footer", {-80, -kPanelHeight / 2 + 40}, {520, 40}, 22, TextAnchor::MiddleLeft));
  UiButton* close = UiFactory::CreateButton(w, "Close", "", {kPanelWidth / 2 - 100, -kPanelHeight / 2 + 40}, {150, 48});
  Localized(ChildAt(close->gameObject(), 0)->GetComponent<UiText>(), "Close");
  close->onClick.AddBinding(panel, "Close");
  // The shade becomes the window's sibling, so the child numbers inside the window do not move;
  // hiding the window next hides the shade too.
  DialogShade::Add(*window->gameObject());
  window->gameObject()->SetActive(false);
  return panel;
}

bool GameServicePanel::open() const { return Window && Window->activeSelf(); }

GameObject* GameServicePanel::Row(int index) const {
  return Window ? ChildAt(Window.get(), 1 + index) : nullptr;  // child 0 is the title
}

// Without this, a short leaderboard opened after 13 achievements would keep the old rows below its
// own.
void GameServicePanel::ClearRows() {
  for (int i = 0; i < kRows; ++i)
    if (GameObject* row = Row(i)) row->SetActive(false);
}

// Sets every part of the row each time, because the same rows serve both screens and must not keep
// the colour or bar of their last use. A negative fill means no bar, as on the leaderboard; 0
// shows an empty one.
void GameServicePanel::SetRow(int index, const std::string& left, const std::string& right, float fill, bool highlight) {
  GameObject* row = Row(index);
  if (!row) return;
  row->SetActive(true);
  auto* name = ChildAt(row, 0)->GetComponent<UiText>();
  auto* value = ChildAt(row, 1)->GetComponent<UiText>();
  name->set_text(left);
  value->set_text(right);
  name->color = value->color = highlight ? kHighlight : kTextColor;
  bool bar = fill >= 0;
  ChildAt(row, 2)->SetActive(bar);
  ChildAt(row, 3)->SetActive(bar);
  if (bar) ChildAt(row, 3)->GetComponent<UiImage>()->fillAmount = fill;
}

void GameServicePanel::ShowAchievements() {
  GameService* service = GameService::Of(engine());
  if (!service || !Window) return;
  Window->SetActive(true);
  ClearRows();
  Title->set_text(Tr(engine(), "Achievements"));
  int index = 0, unlocked = 0;
  auto all = service->Achievements();
  for (const auto& a : all) {
    if (index >= kRows) break;
    unlocked += a.unlocked() ? 1 : 0;
    // With 2 of 5 steps the row reads "2 / 5" and the bar is 0.4 full. Parse accepts no step count
    // below 1, so entries from the settings cannot divide by zero.
    SetRow(index++, Tr(engine(), a.entry.name), std::to_string(a.steps) + " / " + std::to_string(a.entry.steps),
           static_cast<float>(a.steps) / static_cast<float>(a.entry.steps), a.unlocked());
  }
  Footer->set_text(all.empty() ? Tr(engine(), "No achievements are set up.")
                               : Tr(engine(), "{0} of {1} unlocked", {std::to_string(unlocked), std::to_string(all.size())}));
}

void GameServicePanel::ShowLeaderboard(const std::string& board) {
  GameService* service = GameService::Of(engine());
  if (!service || !Window) return;
  Window->SetActive(true);
  ClearRows();
  std::string name = board;
  for (const auto& e : service->config().leaderboards)
    if (e.id == board) name = Tr(engine(), e.name);
  Title->set_text(Tr(engine(), "Best scores: {0}", {name}));
  auto rows = service->TopScores(board, -1);
  int yourRank = 0;
  // The loop reads all returned rows although at most 13 are shown, so a player ranked 20th among
  // them still gets a rank in the footer.
  for (size_t i = 0; i < rows.size(); ++i) {
    bool you = rows[i].player == service->playerName();
    if (you) yourRank = rows[i].rank;
    if (static_cast<int>(i) < kRows)
      SetRow(static_cast<int>(i), std::to_string(rows[i].rank) + ".  " + rows[i].player + (you ? "  " + Tr(engine(), "(you)") : ""),
             std::to_string(rows[i].score), -1, you);
  }
  // Being signed out takes precedence over the rank; 0 can stand for no score because ranks start
  // at 1.
  if (!service->IsSignedIn())
    Footer->set_text(Tr(engine(), "Not signed in: scores are not reported."));
  else if (yourRank == 0)
    Footer->set_text(Tr(engine(), "No score of yours yet: finish a stage."));
  else
    Footer->set_text(Tr(engine(), "Your rank: {0} of {1}", {std::to_string(yourRank), std::to_string(rows.size())}));
}

void GameServicePanel::Close() {
  if (Window) Window->SetActive(false);
}

void GameServicePanel::Update() {
  GameService* service = GameService::Of(engine());
  if (!service) return;
  std::string board;
  // Taking the request clears it, so each one opens the window once; of two made before this poll,
  // only the later is shown.
  switch (service->TakeScreenRequest(board)) {
    case GameService::Screen::Achievements: ShowAchievements(); break;
    case GameService::Screen::Leaderboard: ShowLeaderboard(board); break;
    case GameService::Screen::None: break;
  }
}

}  // namespace tw
