// The menu through scripted clicks and keys on the real scene: which stages and maps open
// for which stored stars (including damaged values), the carousel, the quit prompt and the
// help sheet, and a card opening its stage.
#include <sqlite3.h>

#include "menu/MenuFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/UiText.h"
#include "progress/InteractableButton.h"
#include "progress/LevelLoad.h"
#include "progress/MenuSwipe_button.h"
#include "progress/ScoreIconManager.h"
#include "progress/StageList.h"
#include "screens/HelpOverlay.h"
#include "screens/MenuBack.h"

namespace tw {
namespace {

// Writes stars and flags to the store, opens the real menu and checks what a player can open, see
// and reach by clicks, drags and keys. Stars are set before OpenMenu, which loads the scene
// afresh. ShowPage counts from the first page, so it belongs right after OpenMenu: ShowPage(2)
// clicks Next once, then waits 90 frames, 1.5 s, for the glide. OpenLetters reads the cards of the
// page shown and joins the open ones in order, so one comparison also proves that the others are
// closed. PageLock looks among inactive objects too, because pages off screen are switched off.
class Menu : public test::MenuFixture {
 protected:
  /// Whether the card of a letter on the page shown opens.
  bool Open(char letter) {
    GameObject* card = Object(std::string("Card ") + letter);
    return card && card->GetComponent<InteractableButton>()->open;
  }
  std::string OpenLetters() {
    std::string out;
    for (char c = 'A'; c <= 'H'; ++c)
      if (Open(c)) out += c;
    return out;
  }
  GameObject* PageLock(int map) {
    GameObject* page = world().FindIncludingInactive("MapPage " + std::to_string(map));
    return page ? page->transform().Find("Lock")->gameObject() : nullptr;
  }
  void ShowPage(int map) {
    for (int i = 1; i < map; ++i) Click("Next");
    Frames(90);  // the glide ends
  }
};

TEST_F(Menu, AFreshStoreOpensOnlyStageOneA) {
  store().SetInt("Tutorial", 0);  // truly fresh: the lesson not done either
  OpenMenu();
  EXPECT_EQ(OpenLetters(), "A");
  EXPECT_EQ(world().Find("Card B")->transform().Find("Closed")->gameObject()->activeSelf(), true);
  Click("Card B");  // a closed card does nothing
  EXPECT_EQ(engine().scenes().activeScene(), "Menu");
  EXPECT_TRUE(PageLock(1) == nullptr || !PageLock(1)->activeSelf()) << "map 1 is never covered";
}

TEST_F(Menu, ClickingStageOneAOpensItInTheGameplayScene) {
  store().SetInt(LevelLoad::kTargetLevelIndex, 5);  // a stale choice
  OpenMenu();
  Click("Card A");
  EXPECT_EQ(engine().scenes().activeScene(), "Scene_Gameplay");
  Frames(200);  // the loading screen
  // The default of -1 tells a missing key from the real index 0 of stage 1A, and 0 shows that the
  // stale 5 was overwritten.
  EXPECT_EQ(store().GetInt(LevelLoad::kTargetLevelIndex, -1), 0);
  auto* loader = world().FindObjectOfType<LevelLoad>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->stageCode(), "1A");
  EXPECT_NE(world().Find("Active_Landscape_Level_1"), nullptr);
}

/// Stars enough for map 2's page (12 of 10) and its A button (on 1H).
void OpenMapTwo(KeyValueStore& store) {
  for (const char* code : {"1A", "1B", "1C", "1H"}) store.SetInt(code, 3);
}

TEST_F(Menu, AfterTheLessonTheWholeFirstMapIsOpen) {
  store().SetInt("1A", 1);
  OpenMenu();
  EXPECT_EQ(OpenLetters(), "ABCDEFGH") << "the lesson done, the first map's stages wait for no stars";
  auto* stars = world().Find("Card A")->GetComponentInChildren<ScoreIconManager>();
  // One stored star lights the first icon and leaves the second dark.
  EXPECT_EQ(stars->ScoreIcon, 1);
  EXPECT_TRUE(stars->Star1->activeSelf());
  EXPECT_FALSE(stars->Star2->activeSelf());
  Click("Card C");
  Frames(200);
  EXPECT_EQ(world().FindObjectOfType<LevelLoad>()->stageCode(), "1C");
}

TEST_F(Menu, OneStarOnTwoAOpensTwoBAndNothingElse) {
  OpenMapTwo(store());
  store().SetInt("2A", 1);
  OpenMenu();
  ShowPage(2);
  // The star on 2A opens B. 2B has no star of its own, and C and the rest stay closed although the
  // total is 13.
  EXPECT_EQ(OpenLetters(), "AB");
  Click("Card B");
  Frames(200);
  EXPECT_EQ(world().FindObjectOfType<LevelLoad>()->stageCode(), "2B");
}

TEST_F(Menu, StarsOnTenHOpenOnlyWhatTheRulesOpen) {
  // Three stars on a far stage raise the total to 15, yet they open no card on map 2: B still
  // waits for 2A.
  store().SetInt("10H", 3);
  OpenMapTwo(store());
  OpenMenu();
  ShowPage(2);
  EXPECT_EQ(OpenLetters(), "A");
}

TEST_F(Menu, StagesNotShippedYetShowAsComing) {
  for (char c = 'A'; c <= 'H'; ++c) store().SetInt(std::string("1") + c, 3);
  OpenMenu();
  // Stages without a file are coming, closed whatever the stars say.
  StageList installed = StageList::Installed();
  // The letters of map 1 that have a stage file: index 0 is A, index 7 is H.
  std::string shipped;
  for (int i = 0; i < 8; ++i)
    if (!installed.PathOf(i).empty()) shipped += static_cast<char>('A' + i);
  // With all eight present there is no coming card to look at, and the search below would run past
  // H.
  if (shipped.size() == 8) GTEST_SKIP() << "every stage of map 1 is shipped";
  EXPECT_EQ(OpenLetters(), shipped);
  // Finds the first letter that is absent: with "ABD" shipped it stops at C.
  char coming = 'A';
  while (shipped.find(coming) != std::string::npos) ++coming;
  auto* why = world().Find(std::string("Card ") + coming)->transform().Find("Closed")->Find("Why")->gameObject();
  EXPECT_EQ(why->GetComponent<UiText>()->text, "Coming soon");
}

// The name becomes part of the test's name, so it is one plain word. The sql text is pasted into
// the statement as it is, so a text value brings its own quotes.
struct Corrupt {
  const char* name;
  const char* sql;  // the damaged value of "2A"
};

class CorruptStars : public Menu, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptStars, NeitherOpenNorCrash) {
  OpenMapTwo(store());
  // A valid value first, so that the row exists: an UPDATE that matches no row also returns
  // SQLITE_OK and would damage nothing.
  store().SetInt("2A", 1);
  {
    // Damage the value behind the game's back, as a hand edit or a bad write would.
    sqlite3* db = nullptr;
    // A second connection to the store's own file, closed again before the menu reads the stars.
    ASSERT_EQ(sqlite3_open(store().path().c_str(), &db), SQLITE_OK);
    std::string sql = std::string("UPDATE kv SET value = ") + GetParam().sql + " WHERE key = '2A'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  OpenMenu();
  // Just the four full stages count, 4 times 3. A 7 taken as it is would give 19, and one cut down
  // to three stars 15.
  EXPECT_EQ(world().Find("TotalStars")->GetComponent<UiText>()->text, "\u2605 12");
  ShowPage(2);
  // With the value 1 that was there before, B would be open too; the damaged one counts as no
  // star.
  EXPECT_EQ(OpenLetters(), "A");
  EXPECT_EQ(world().Find("Card A")->GetComponentInChildren<ScoreIconManager>()->ScoreIcon, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, CorruptStars,
                         ::testing::Values(Corrupt{"Text", "'three'"}, Corrupt{"Seven", "7"}, Corrupt{"MinusOne", "-1"},
                                           Corrupt{"Half", "1.5"}, Corrupt{"Huge", "1e300"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Menu, AMapPageStaysCoveredUntilTheTotalReachesItsLock) {
  for (const char* code : {"1A", "1B", "1C"}) store().SetInt(code, 3);  // 9 of map 2's 10
  OpenMenu();
  ShowPage(2);
  ASSERT_NE(PageLock(2), nullptr);
  EXPECT_TRUE(PageLock(2)->activeSelf());
  EXPECT_EQ(PageLock(2)->transform().Find("Total")->gameObject()->GetComponent<UiText>()->text, "9");
  EXPECT_EQ(PageLock(2)->transform().Find("Minimum")->gameObject()->GetComponent<UiText>()->text, "/10");
  Click("Card A");  // under the cover: the click lands on the cover
  EXPECT_EQ(engine().scenes().activeScene(), "Menu");

  // 9 + 1 = 10 meets the lock exactly, so the minimum is inclusive. The menu is opened again to
  // read the new total.
  store().SetInt("9A", 1);  // exactly the minimum, from any stage
  OpenMenu();
  ShowPage(2);
  EXPECT_FALSE(PageLock(2)->activeSelf());
  // A page that has not been shown may not have woken yet, and its lock says nothing until then,
  // so either state is accepted.
  EXPECT_TRUE(PageLock(3)->activeSelf() || !world().FindIncludingInactive("MapPage 3")->GetComponent<UiRect>()->awoken());
}

TEST_F(Menu, TheCarouselPagesWithButtonsAndKeysAndStopsAtTheEnds) {
  OpenMenu();
  auto* carousel = world().FindObjectOfType<MenuSwipe_button>();
  EXPECT_FALSE(Object("Next") == nullptr);
  // Find sees active objects only, so null here means that the button is hidden.
  EXPECT_EQ(world().Find("Prev"), nullptr) << "no previous page on map 1";
  Click("Next");
  EXPECT_EQ(carousel->_int, 2);
  EXPECT_NE(world().Find("Prev"), nullptr);
  Key(KeyCode::RightArrow);
  Key(KeyCode::D);
  // The right arrow and D each turn one page: 2, 3, 4.
  EXPECT_EQ(carousel->_int, 4);
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(carousel->_int, 3);
  Frames(90);
  // The page number changes at once, while currentValue glides after it and needs these frames to
  // arrive.
  EXPECT_FLOAT_EQ(carousel->currentValue, 3);
  int active = 0;
  for (auto& page : carousel->_menuItem) active += page->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1) << "only the page on screen stays active";
  EXPECT_NE(world().Find("MapPage 3"), nullptr);
  // Called directly, far more often than there are pages: from 3 the count must stop at 16, and on
  // the way back at 1.
  for (int i = 0; i < 20; ++i) carousel->nextSwipe();
  EXPECT_EQ(carousel->_int, 16);
  EXPECT_FLOAT_EQ(carousel->targetValue, 16);
  Frames(2);
  EXPECT_EQ(world().Find("Next"), nullptr);
  for (int i = 0; i < 20; ++i) carousel->PrevSwipe();
  EXPECT_EQ(carousel->_int, 1);
  Frames(2);
  EXPECT_EQ(world().Find("Prev"), nullptr);
}

TEST_F(Menu, ASidewaysDragTurnsThePageAndAShortOneDoesNot) {
  OpenMenu();
  auto* carousel = world().FindObjectOfType<MenuSwipe_button>();
  engine().GetSystem<UiSystem>()->UpdateLayout();
  Vec2 cardA = Object("Card A")->GetComponent<UiRect>()->screenCenter();
  // 300 pixels to the left turn the page forward. The next drag, of 60 pixels, is too short, and
  // the last, 400 to the right, turns back.
  script_.Drag(frame() + 1, cardA, cardA - Vec2{300, 10});  // from 1A's card to the left
  Frames(10);
  EXPECT_EQ(carousel->_int, 2);
  EXPECT_EQ(engine().scenes().activeScene(), "Menu") << "a drag that starts on a card does not open it";
  script_.Drag(frame() + 1, {600, 620}, {660, 620});  // too short: a slip, not a swipe
  Frames(10);
  EXPECT_EQ(carousel->_int, 2);
  script_.Drag(frame() + 1, {300, 620}, {700, 600});
  Frames(10);
  EXPECT_EQ(carousel->_int, 1);
}

TEST_F(Menu, EscapeAsksBeforeQuittingAndClosesTheHelpSheetFirst) {
  OpenMenu();
  auto* back = world().FindObjectOfType<MenuBack>();
  Key(KeyCode::Escape);
  EXPECT_TRUE(back->QuitPrompt->activeSelf());
  Click("Stay");
  EXPECT_FALSE(back->QuitPrompt->activeSelf());
  EXPECT_FALSE(back->quitAsked);

  Click("HelpButton");
  auto* help = world().FindObjectOfType<HelpOverlay>();
  EXPECT_TRUE(help->isOpen());
  // The sheet and the quit prompt both answer to Escape, and one press must serve only the topmost
  // of them.
  Key(KeyCode::Escape);
  EXPECT_FALSE(help->isOpen());
  EXPECT_FALSE(back->QuitPrompt->activeSelf()) << "that Escape only closed the sheet";
  // F1 opens the sheet and the question mark closes it again.
  Key(KeyCode::F1);
  EXPECT_TRUE(help->isOpen());
  Key(KeyCode::Question);
  EXPECT_FALSE(help->isOpen());

  Click("QuitButton");
  EXPECT_TRUE(back->QuitPrompt->activeSelf());
  Click("Quit");
  // Only the flag is checked: Stay left it false, and Quit sets it.
  EXPECT_TRUE(back->quitAsked);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

class DevMenu : public Menu {
 protected:
  // The flag is set in the constructor because SetUp, which runs after it, copies it into the
  // command line.
  DevMenu() { developer_ = true; }
};

TEST_F(Menu, NoDeveloperButtonsWithoutTheDevFlag) {
  OpenMenu();
  EXPECT_EQ(world().Find("DevAllStars"), nullptr);
  EXPECT_EQ(world().Find("DevOpenMap"), nullptr);
}

TEST_F(DevMenu, DeveloperButtonsGiveStarsAndTheMenuShowsThem) {
  OpenMenu();
  Click("DevOpenMap");  // ten stars, so map 2 opens
  Frames(2);
  // The total shown changes while the menu stays open, and its 12 stars are enough for the 10 that
  // map 2 asks.
  EXPECT_EQ(world().Find("TotalStars")->GetComponent<UiText>()->text, "\u2605 12");
  EXPECT_EQ(store().GetInt("Tutorial"), 1);
  Click("DevAllStars");
  Frames(2);
  // 16 maps of 8 stages with 3 stars each make 384.
  EXPECT_EQ(world().Find("TotalStars")->GetComponent<UiText>()->text, "\u2605 384");
}

}  // namespace
}  // namespace tw

#include "services/Language/Localization.h"

namespace tw {
namespace {

TEST_F(Menu, TheMenuAndItsCardsFollowTheLanguage) {
  std::vector<std::string> errors;
  // Errors are collected for the whole test, so a phrase that fails at any step is noticed at the
  // end.
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  store().SetInt("Tutorial", 0);  // the first map's cards wait for the lesson, and say so
  OpenMenu();
  // The language changes with the menu already open, so texts on screen have to be replaced, not
  // just built in the new language.
  ASSERT_TRUE(Localization::Of(engine()).SetLanguage("id"));
  Frames(2);
  auto text = [&](GameObject* o) { return o->GetComponent<UiText>()->text; };
  EXPECT_EQ(text(Object("Heading")), "PETA 1");
  EXPECT_EQ(text(world().Find("Card C")->transform().Find("Closed")->Find("Why")->gameObject()), "Pelajaran dulu");
  EXPECT_EQ(text(world().Find("QuitButton")->transform().GetChild(0)->gameObject()), "Keluar");
  ShowPage(2);
  EXPECT_EQ(text(PageLock(2)->transform().Find("Title")->gameObject()), "Peta 2 terkunci");
  // Map 2 ships now: its first card is closed by the locked map, in the player's language.
  EXPECT_EQ(text(world().Find("Card A")->transform().Find("Closed")->Find("Why")->gameObject()), "Terkunci");
  Click("HelpButton");
  EXPECT_EQ(text(world().Find("HelpPanel")->transform().Find("Title")->gameObject()), "Kontrol menu");
  // The sink writes into a local vector, so the previous one goes back before the test ends.
  Log::SetSink(previous);
  // Errors without "Phrases:" in them are ignored here.
  for (const auto& e : errors) EXPECT_EQ(e.find("Phrases:"), std::string::npos) << e;
}

}  // namespace
}  // namespace tw
