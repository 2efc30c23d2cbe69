/*
 * Feeds scripted pointer and touch events to an engine running the UI system and checks who
 * receives each press: a button, a listener component or the world behind the UI. Events are
 * queued by frame number before the frames run, so a test can stop halfway through a gesture, look
 * at the state and go on. ButtonScene supplies the shared setup, and its Probe sorts each press
 * into UI or world while also counting clicks that arrive through a name binding. Positions are
 * screen pixels with y growing upwards, on a 1280 x 720 screen at scale 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerListener.h"
#include "platform/ui/UiRect.h"

namespace tw {
namespace {

using test::UiTestScene;

/// A game-side component: a method bound by name, and the world-press check the stage
/// controller makes in Update (a press that lands on UI is not a press on the world).
class Probe : public Behaviour<Probe> {
 public:
  int pressedByName = 0;
  int worldPresses = 0;
  int uiPresses = 0;
  int enters = 0, exits = 0;
  void Pressed() { ++pressedByName; }
  // The name in this table is what AddBinding("Pressed") refers to, so the two strings must stay
  // equal. The table is static, so all probes share one copy.
  const MethodTable* Methods() const override {
    static const MethodTable table = MakeMethods<Probe>({{"Pressed", &Probe::Pressed}});
    return &table;
  }
  void Update() override {
    // A press adds to one of the two counters, never both. The tests expect one count per click,
    // so a button held for several frames must not count again.
    if (!engine().input().GetMouseButtonDown(0)) return;
    auto* ui = engine().GetSystem<UiSystem>();
    (ui->PointerWentDownOnUI() ? uiPresses : worldPresses)++;
  }
  // The hover hooks count for the object this probe sits on; the scene's own probe is on "Game",
  // not on the button.
  void OnPointerEnter() override { ++enters; }
  void OnPointerExit() override { ++exits; }
};

// Members initialise in declaration order: the canvas needs the base's world and the button needs
// the canvas, so keep this order. The listener captures this, so the scene must stay where it was
// built.
struct ButtonScene : UiTestScene {
  Canvas* canvas = UiFactory::CreateCanvas(world(), "Canvas");
  UiButton* button = UiFactory::CreateButton(canvas->transform(), "Play", "Play", {200, 100}, {160, 60});
  Probe* probe = world().CreateObject("Game")->AddComponent<Probe>();
  int callbacks = 0;
  ButtonScene() {
    button->onClick.AddListener([this] { ++callbacks; });
    button->onClick.AddBinding(probe, "Pressed");
  }
};

TEST(UiPointer, ClickOnButtonFiresCallbackAndBindingButNotBeside) {
  ButtonScene s;
  // Canvas at reference size: centre (640, 360) + (200, 100); the button spans 760..920 x 430..490.
  int f = s.input.Click(3, {840, 460});
  // Each click starts two frames after the frame number returned by the one before, which keeps
  // the gestures apart.
  f = s.input.Click(f + 2, {915, 485});  // inside, near the corner
  f = s.input.Click(f + 2, {925, 460});  // just right of the button
  s.input.Click(f + 2, {840, 425});      // just below
  s.RunScript();
  EXPECT_EQ(s.callbacks, 2);
  EXPECT_EQ(s.probe->pressedByName, 2);
  EXPECT_EQ(s.button->clickCount(), 2);
  EXPECT_EQ(s.probe->uiPresses, 2);
  // The two misses still lie within the canvas area, so an empty part of a canvas must not count
  // as UI.
  EXPECT_EQ(s.probe->worldPresses, 2);
}

TEST(UiPointer, PressOnButtonReleasedElsewhereIsNoClick) {
  ButtonScene s;
  s.input.Drag(3, {840, 460}, {300, 300}, 3);
  // Starts at frame 12, well after the first drag's release. Between them the two drags cover both
  // halves of the rule: press and release must both land on the button.
  s.input.Drag(12, {300, 300}, {840, 460}, 3);  // pressed on the world, released on the button
  s.RunScript();
  EXPECT_EQ(s.callbacks, 0);
  EXPECT_FALSE(s.button->isPressed());
}

// The two results are separate because a press can be taken by the UI without clicking the button:
// a panel in front gives clicks = false, overUi = true.
struct PassCase {
  const char* name;
  std::function<void(ButtonScene&)> setup;
  bool clicks;
  bool overUi;
};

class UiPassThrough : public ::testing::TestWithParam<PassCase> {};

TEST_P(UiPassThrough, ClickReachesButtonOrFallsThrough) {
  ButtonScene s;
  // The setup changes the scene before any frame has run, so the first layout already includes it.
  GetParam().setup(s);
  s.input.Click(3, {840, 460});
  s.RunScript();
  EXPECT_EQ(s.callbacks, GetParam().clicks ? 1 : 0);
  EXPECT_EQ(s.probe->uiPresses, GetParam().overUi ? 1 : 0);
  EXPECT_EQ(s.probe->worldPresses, GetParam().overUi ? 0 : 1);
}

// The group goes on the canvas object, the button's parent, so these cases also check that its
// flags reach children.
void GroupOnCanvas(ButtonScene& s, std::function<void(CanvasGroup&)> set) {
  set(*s.canvas->gameObject()->AddComponent<CanvasGroup>());
}

// The click at (840, 460) is the same in every case. The last case's cover spans 820..860 x
// 440..480, which contains that point. The names become test names, so they may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPassThrough,
    ::testing::Values(
        PassCase{"Plain", [](ButtonScene&) {}, true, true},
        PassCase{"ButtonNotInteractable", [](ButtonScene& s) { s.button->interactable = false; }, false, false},
        PassCase{"GroupNoRaycasts", [](ButtonScene& s) { GroupOnCanvas(s, [](CanvasGroup& g) { g.blocksRaycasts = false; }); },
                 false, false},
        PassCase{"GroupNotInteractable", [](ButtonScene& s) { GroupOnCanvas(s, [](CanvasGroup& g) { g.interactable = false; }); },
                 false, false},
        PassCase{"GroupTransparentStillBlocks", [](ButtonScene& s) { GroupOnCanvas(s, [](CanvasGroup& g) { g.alpha = 0; }); },
                 true, true},
        PassCase{"ButtonObjectInactive", [](ButtonScene& s) { s.button->gameObject()->SetActive(false); }, false, false},
        PassCase{"CoveredByPanelOnHigherCanvas",
                 [](ButtonScene& s) {
                   // Centred and 1280 x 720, the panel covers the whole screen. It has no click
                   // handler, yet it must still take the press.
                   Canvas* top = UiFactory::CreateCanvas(s.world(), "Top", {1280, 720}, 5);
                   UiFactory::CreateImage(top->transform(), "Panel", {0, 0}, {1280, 720}, {0, 0, 0, 0.5f});
                 },
                 false, true},
        PassCase{"PanelOnLowerCanvasStaysBelow",
                 [](ButtonScene& s) {
                   // Created after the button's canvas but given order -5: the order number
                   // decides, not the time of creation.
                   Canvas* low = UiFactory::CreateCanvas(s.world(), "Low", {1280, 720}, -5);
                   UiFactory::CreateImage(low->transform(), "Panel", {0, 0}, {1280, 720}, {0, 0, 0, 0.5f});
                 },
                 true, true},
        PassCase{"LaterSiblingCovers",
                 [](ButtonScene& s) { UiFactory::CreateImage(s.canvas->transform(), "Cover", {200, 100}, {40, 40}, {}); },
                 false, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(UiPointer, DisabledButtonLetsPressReachButtonBelow) {
  ButtonScene s;
  // Centred on the first button and 60 x 60, so it spans 810..870 x 430..490 and the click point
  // lies on both.
  UiButton* upper = UiFactory::CreateButton(s.canvas->transform(), "Upper", "Up", {200, 100}, {60, 60});
  int upperClicks = 0;
  upper->onClick.AddListener([&] { ++upperClicks; });
  s.input.Click(3, {840, 460});
  // Six frames finish the first click, begun at frame 3, before the button is disabled. The second
  // click waits until frame 7.
  s.engine.RunFrames(6);
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(s.callbacks, 0);
  upper->interactable = false;
  s.input.Click(7, {840, 460});
  s.RunScript();
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(s.callbacks, 1);
}

TEST(UiPointer, HoverEntersAndExitsWithDisabledTint) {
  ButtonScene s;
  Probe* onButton = s.button->gameObject()->AddComponent<Probe>();
  using T = InputEvent::Type;
  s.input.At(3, {T::PointerMove, {840, 460}});
  s.input.At(6, {T::PointerMove, {845, 465}});  // still inside: no new enter
  s.input.At(9, {T::PointerMove, {100, 100}});
  // Stops between the moves at frames 3 and 9, while the pointer is still over the button.
  s.engine.RunFrames(5);
  EXPECT_TRUE(s.button->isHovered());
  s.RunScript();
  EXPECT_EQ(onButton->enters, 1);
  EXPECT_EQ(onButton->exits, 1);
  EXPECT_FALSE(s.button->isHovered());
  s.button->interactable = false;
  // The tint is worked out during a frame, so one must run after interactable changes.
  s.engine.RunFrames(1);
  EXPECT_EQ(s.button->targetGraphic->stateTint, s.button->disabledColor);
}

class Pedal : public Behaviour<Pedal>, public UiPointerListener {
 public:
  // One letter per event, so a single comparison checks both order and count.
  std::string log;
  void OnUiPointerDown() override { log += "D"; }
  void OnUiPointerUp() override { log += "U"; }
  void OnUiPointerClick() override { log += "C"; }
};

TEST(UiPointer, ListenerGetsDownWhileHeldAndUpOnRelease) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "Canvas");
  UiImage* gas = UiFactory::CreateImage(c->transform(), "Gas", {-400, -200}, {120, 120}, {0.2f, 0.8f, 0.2f, 1});
  auto* pedal = gas->gameObject()->AddComponent<Pedal>();
  // Screen (240, 160) is the pedal's centre; hold it for 10 frames, then slide off and let go.
  s.input.Drag(3, {240, 160}, {245, 165}, 10);
  // Starts on the pedal, which spans 180..300 x 100..220, and ends far outside it.
  s.input.Drag(20, {240, 160}, {600, 600}, 2);
  s.engine.RunFrames(8);
  // The first drag is still held here, so down must be reported at the press and not at the
  // release.
  EXPECT_EQ(pedal->log, "D");
  s.RunScript();
  // The first release is at (245, 165), still on the pedal, so a click follows the up. The second
  // is off it: the up still arrives, so a held pedal is let go, but no click does.
  EXPECT_EQ(pedal->log, "DUCDU");
}

TEST(UiPointer, TouchPressesLikeThePointer) {
  ButtonScene s;
  using T = InputEvent::Type;
  InputEvent down{T::TouchDown, {840, 460}};
  InputEvent up{T::TouchUp, {840, 460}};
  // No PointerMove comes first, so the touch itself has to bring the pointer to the button.
  s.input.At(3, down);
  s.input.At(5, up);
  s.RunScript();
  EXPECT_EQ(s.callbacks, 1);
}

}  // namespace
}  // namespace tw
