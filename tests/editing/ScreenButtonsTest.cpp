// The small behaviours of the building screen's buttons on a real stage: held buttons know
// they are held, switched behaviours follow the test run (on one second into it), a waiting
// button takes no presses and says so, and the start picture follows the saved style.
#include <gtest/gtest.h>

#include "construction/BridgeBuilderGUI.h"
#include "editing/ButtonActive.h"
#include "editing/ButtonInactive.h"
#include "editing/ButtonSteel.h"
#include "editing/ButtonWait.h"
#include "editing/MaterialStartUI.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

// Puts each small button behaviour on a real stage with a button or picture made for the test, and
// checks the field or component it changes. Button gives each one a canvas of its own, and the
// name doubles as the caption. Some behaviours act as frames run, so those tests advance the clock
// first; others act inside the call or event, and are checked with no frame in between.
class ScreenButtons : public test::StageFixture {
 protected:
  UiButton* Button(const char* name) {
    Canvas* canvas = UiFactory::CreateCanvas(world(), std::string("Canvas ") + name, {1280, 720}, 20);
    return UiFactory::CreateButton(canvas->transform(), name, name, {0, 0}, {200, 80});
  }
  BridgeBuilderGUI& gui() { return *Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>(); }
};

TEST_F(ScreenButtons, AHeldButtonIsPressedUntilReleased) {
  UiButton* face = Button("Steel");
  auto* held = face->gameObject()->AddComponent<ButtonSteel>();
  engine().GetSystem<UiSystem>()->UpdateLayout();
  Vec2 at = face->gameObject()->GetComponent<UiRect>()->screenCenter();
  script_.At(frame() + 1, {InputEvent::Type::PointerMove, at});
  // The move comes first in the same frame, so the pointer is over the button when it goes down.
  // No release is scripted yet, which keeps it held over the frames that follow.
  script_.At(frame() + 1, {InputEvent::Type::PointerDown, at, 0});
  Frames(3);
  EXPECT_TRUE(held->Pressed);
  script_.At(frame() + 1, {InputEvent::Type::PointerUp, at, 0});
  Frames(2);
  EXPECT_FALSE(held->Pressed);
}

TEST_F(ScreenButtons, SwitchedBehavioursFollowTheTestRun) {
  UiButton* pedal = Button("Pedal");
  auto* off = world().CreateObject("Inactive")->AddComponent<ButtonInactive>();
  off->This.Reset(pedal);
  Frames(1);
  EXPECT_FALSE(pedal->enabled()) << "off while building";
  auto* on = world().CreateObject("Active")->AddComponent<ButtonActive>();
  // Both switches now govern the same button: one keeps it off while building, the other turns it
  // on in the run.
  on->This.Reset(pedal);
  gui().Play();
  Frames(30);  // half a second
  EXPECT_FALSE(pedal->enabled());
  // 70 frames in all, about 1.17 s at 60 a second, which is past the one-second mark.
  Frames(40);
  EXPECT_TRUE(pedal->enabled()) << "on from a second into the run";
  gui().Draw();
  Frames(2);
  EXPECT_FALSE(pedal->enabled());
}

TEST_F(ScreenButtons, AWaitingButtonTakesNoPressesAndSaysSo) {
  UiButton* next = Button("Next");
  auto* wait = world().CreateObject("Wait")->AddComponent<ButtonWait>();
  wait->ButtonTarget.Reset(next);
  wait->TextWait = "Loading…";
  wait->SizeFont = 18;
  wait->Wait();
  EXPECT_FALSE(next->interactable);
  // The caption is the first child of a button made by the factory.
  auto* label = next->transform().GetChild(0)->gameObject()->GetComponent<UiText>();
  EXPECT_EQ(label->text, "Loading…");
  EXPECT_FLOAT_EQ(label->fontSize, 18);
}

TEST_F(ScreenButtons, TheStartPictureFollowsTheSavedStyle) {
  Canvas* canvas = UiFactory::CreateCanvas(world(), "Start");
  UiImage* image = UiFactory::CreateImage(canvas->transform(), "Picture", {0, 0}, {100, 100}, {1, 1, 1, 1});
  auto* start = image->gameObject()->AddComponent<MaterialStartUI>();
  start->Modern = 7;
  start->Classic = 9;
  // The picture is chosen as the component starts, which takes a frame; with no style saved it is
  // the modern one.
  Frames(1);
  EXPECT_EQ(image->spriteTextureId, 7);
  engine().GetSystem<KeyValueStore>()->SetInt("Style", 2);
  // The saved style is read again when a level is ready, so storing the value has to be followed
  // by this event.
  BridgeSetup::OnLevelReady.Invoke();
  EXPECT_EQ(image->spriteTextureId, 9);
  image->gameObject()->SetActive(false);
  // A picture that still listened would go back to 7 here, so staying at 9 shows that it ignored
  // the event.
  engine().GetSystem<KeyValueStore>()->SetInt("Style", 0);
  BridgeSetup::OnLevelReady.Invoke();
  EXPECT_EQ(image->spriteTextureId, 9) << "not listening while disabled";
}

}  // namespace
}  // namespace tw
