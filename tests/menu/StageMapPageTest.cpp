// The map page over a running stage: opens on the stage's map, pages, and a card swaps the
// stage in place; a card whose code cannot be read stays closed.
#include "camera/PerspectivePan.h"
#include "menu/MenuFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "progress/InGameMapBrowser.h"
#include "progress/InteractableButton.h"
#include "progress/LevelLoad.h"
#include "progress/Number_Map.h"
#include "progress/ParentMapControl.h"
#include "progress/ParentMapControl_inGame.h"
#include "progress/TitleStage.h"
#include "screens/MapPage.h"

namespace tw {
namespace {

class StageMapPage : public test::MenuFixture {
 protected:
  // Reaches the stage through the menu, as a player does. Store values that the menu or the stage
  // should see from the start must be set before this call.
  void OpenStageFromMenu() {
    OpenMenu();
    Click("Card A");
    ASSERT_EQ(engine().scenes().activeScene(), "Scene_Gameplay");
    Frames(200);  // the loading screen
  }
  LevelLoad* loader() { return world().FindObjectOfType<LevelLoad>(); }
};

TEST_F(StageMapPage, ACardLoadsTheChosenStageInPlace) {
  store().SetInt("1A", 1);
  store().SetInt("Tutorial", 0);  // the lesson not done (none runs without a window)
  OpenStageFromMenu();
  EXPECT_EQ(world().Find("TitleStage")->GetComponent<UiText>()->text, "S T A G E  1 - A");
  Click("Maps");
  auto* browser = world().FindObjectOfType<InGameMapBrowser>();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->NumberMap, 1);
  EXPECT_FALSE(world().FindIncludingInactive("Main Camera")->GetComponent<PerspectivePan>()->enabled())
      << "the camera holds still under the page";
  // The click is expected to do nothing: the loader still reports 1A afterwards.
  Click("Card B");  // closed: the lesson first
  EXPECT_EQ(loader()->stageCode(), "1A");
  EXPECT_TRUE(world().Find("Card B")->transform().Find("Closed")->gameObject()->activeSelf()) << "its overlay shows";
  Click("MapClose");
  store().SetInt("Tutorial", 1);
  Click("Maps");  // the page is made again and reads the flag again
  EXPECT_FALSE(world().Find("Card C")->transform().Find("Closed")->gameObject()->activeSelf());
  Click("Card C");  // open with the lesson done, whatever 1B's stars
  Frames(200);
  // The scene name is the same before and after the swap, so the proof lies in the loader's code
  // and the landscape objects below.
  EXPECT_EQ(engine().scenes().activeScene(), "Scene_Gameplay");
  EXPECT_EQ(loader()->stageCode(), "1C");
  // Landscapes are numbered from one along the map: 1A has Level_1 and 1C has Level_3. The old one
  // must be gone, or two stages would stand in the world together.
  EXPECT_NE(world().Find("Active_Landscape_Level_3"), nullptr);
  EXPECT_EQ(world().Find("Active_Landscape_Level_1"), nullptr);
  EXPECT_EQ(world().Find("BlackBackground"), nullptr) << "the page closed";
  EXPECT_TRUE(world().Find("Main Camera")->GetComponent<PerspectivePan>()->enabled());
  Frames(2);
  EXPECT_EQ(world().Find("TitleStage")->GetComponent<UiText>()->text, "S T A G E  1 - C");
}

TEST_F(StageMapPage, PagesStopAtTheEndsAndEscapeCloses) {
  OpenStageFromMenu();
  Click("Maps");
  auto* browser = world().FindObjectOfType<InGameMapBrowser>();
  // Map 1 has nothing before it, so Find turns up no MapPrev; map 16 lacks MapNext in the same
  // way.
  EXPECT_EQ(world().Find("MapPrev"), nullptr);
  Click("MapNext");
  EXPECT_EQ(browser->NumberMap, 2);
  EXPECT_NE(world().Find("MapPage 2"), nullptr);
  EXPECT_EQ(world().Find("MapPage 1"), nullptr);
  // The keys turn pages as the buttons do: the right arrow goes forward from 2 to 3, and A goes
  // back to 2.
  Key(KeyCode::RightArrow);
  EXPECT_EQ(browser->NumberMap, 3);
  Key(KeyCode::A);
  EXPECT_EQ(browser->NumberMap, 2);
  // Twenty steps from map 2 would reach 22 without a limit, but the number stops at 16. The calls
  // go straight to the browser because the button is gone once the last page shows.
  for (int i = 0; i < 20; ++i) browser->NextMap();
  Frames(1);
  EXPECT_EQ(browser->NumberMap, 16);
  EXPECT_EQ(world().Find("MapNext"), nullptr);
  Key(KeyCode::Escape);
  EXPECT_EQ(world().Find("BlackBackground"), nullptr);
}

TEST_F(StageMapPage, ACardWithAnUnreadableCodeStaysLockedAndSaysWhy) {
  std::vector<std::string> errors;
  // The sink holds a reference to the local errors list, so the previous sink must be back before
  // the test returns.
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  GameObject* canvasRoot = world().CreateObject("Host");
  canvasRoot->AddComponent<UiRect>();
  GameObject* page = MapPage::Build(canvasRoot->transform(), 3, true, {0, 0}, false);
  // The number is swapped before SetActive(true), so the cards form their codes from "x" when the
  // page wakes.
  page->GetComponent<Number_Map>()->NumberMap = "x";  // a damaged page: codes "xA" … "xH"
  // A result is stored for xA, the stage before Card B's, so the lack of one cannot be what keeps
  // that card closed.
  store().SetInt("xA", 3);
  page->SetActive(true);
  Frames(2);
  // Restored before the ASSERT below, which leaves the test at once when it fails and would skip
  // the restore.
  Log::SetSink(previous);
  auto* card = page->transform().Find("Card B")->gameObject();
  EXPECT_TRUE(card->GetComponent<ParentMapControl_inGame>()->badCode());
  EXPECT_EQ(card->GetComponent<ParentMapControl_inGame>()->_targetLevelIndex, 0) << "the old index stays";
  EXPECT_FALSE(card->GetComponent<InteractableButton>()->open);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("'xA'"), std::string::npos) << errors.front();
}

TEST_F(StageMapPage, TheTitleSplitsTheCodeAndHandsTheMapNumberOn) {
  OpenStageFromMenu();
  EXPECT_EQ(TitleStage::TitleFor("1A"), "S T A G E  1 - A");
  // Without a closing letter the code does not split: both halves stay empty and only the fixed
  // parts of the title remain.
  EXPECT_EQ(TitleStage::TitleFor("1234"), "S T A G E   - ");
  auto* title = world().FindObjectOfType<TitleStage>();
  // One call does two things: it writes the title from "12" and "C", and passes 12 on as a number
  // to BridgeSetup.
  title->TerimaDataPeta("12C");
  EXPECT_EQ(title->_titleText->text, "S T A G E  12 - C");
  ASSERT_NE(BridgeSetup::Instance, nullptr);
  EXPECT_EQ(BridgeSetup::Instance->NumberMap, 12);
  title->TerimaDataPeta("");  // ignored
  EXPECT_EQ(title->_titleText->text, "S T A G E  12 - C");
}

// Eight cards to a map, counted from zero: 16H is 15 * 8 + 7 = 127. Codes too short to hold both
// parts give 0. In "xA" the map number reads as 0, so the result is (0 - 1) * 8 + 0 = -8, outside
// the valid range; a card must not take it as its index.
TEST(StageCardIndex, FromTheCodeAsTheCardsFormIt) {
  struct Case {
    const char* code;
    int index;
  };
  for (const Case& c : {Case{"1A", 0}, Case{"1H", 7}, Case{"2A", 8}, Case{"16H", 127}, Case{"", 0}, Case{"A", 0},
                        Case{"xA", -8}})
    EXPECT_EQ(ParentMapControl::DapatkanIndexDariKode(c.code), c.index) << c.code;
}

}  // namespace
}  // namespace tw

#include "services/Language/Localization.h"

namespace tw {
namespace {

TEST_F(StageMapPage, TheViewControlsAndTheStageHelpFollowTheLanguage) {
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  OpenStageFromMenu();
  // The language changes while the stage is already running, so the labels on screen have to be
  // rewritten in place; the two frames give them time.
  ASSERT_TRUE(Localization::Of(engine()).SetLanguage("id"));
  Frames(2);
  // A button's text sits on its first child. The button must exist, since the result of Find is
  // used unchecked.
  auto label = [&](const char* button) {
    return world().Find(button)->transform().GetChild(0)->gameObject()->GetComponent<UiText>()->text;
  };
  EXPECT_EQ(label("Maps"), "Peta");
  EXPECT_EQ(label("DragMode"), "Geser layar");
  // The help panel is opened only after the switch, so this covers text first shown in the new
  // language, unlike the labels above.
  Click("HelpButton");
  EXPECT_EQ(world().Find("HelpPanel")->transform().Find("Title")->gameObject()->GetComponent<UiText>()->text,
            "Kontrol tahap");
  Log::SetSink(previous);
  // Only errors that mention "Phrases:" fail the test; other error lines are let through.
  for (const auto& e : errors) EXPECT_EQ(e.find("Phrases:"), std::string::npos) << e;
}

}  // namespace
}  // namespace tw
