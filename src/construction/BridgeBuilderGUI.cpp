/*
 * Draws a strip of controls across the top of the screen and turns presses on it into stage and
 * time-scale changes on the current BridgeSetup. Update flips the strip with F3, and OnGUI draws
 * it and acts on its buttons. BridgeSetup's click handling asks ClickedOnGUI first, so a press on
 * the strip does not also start a beam. Drawing and hit test share windowRect, which keeps the
 * visible box and the blocked area the same.
 */
#include "construction/BridgeBuilderGUI.h"

#include <optional>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"

namespace tw {

bool BridgeBuilderGUI::showStrip = false;

// A screen 1280 wide gives a box 1260 by 66 at (10, 10); a later resize leaves it unchanged.
Rect BridgeBuilderGUI::windowRect(const Engine& engine) {
  static std::optional<Rect> rect;
  if (!rect) {
    Engine& e = const_cast<Engine&>(engine);
    rect = Rect{10, 10, static_cast<float>(e.screen().width) - 20, 66};
  }
  return *rect;
}

bool BridgeBuilderGUI::ClickedOnGUI(Engine& engine) {
  Input& input = engine.input();
  if (!showStrip || !input.GetMouseButtonDown(0)) return false;
  Vec2 p = input.mousePosition();
  // Mouse y counts up from the bottom while the rectangle counts down from the top. With a height
  // of 720, a pointer at y 700 becomes 20, inside the strip's 10 to 76.
  float fromTop = static_cast<float>(engine.screen().height) - p.y;
  return windowRect(engine).Contains(p.x, fromTop);
}

const MethodTable* BridgeBuilderGUI::Methods() const {
  static const MethodTable table = MakeMethods<BridgeBuilderGUI>({
      {"Play", &BridgeBuilderGUI::Play},
      {"Draw", &BridgeBuilderGUI::Draw},
      {"Pause", &BridgeBuilderGUI::Pause},
      {"Resume", &BridgeBuilderGUI::Resume},
  });
  return &table;
}

void BridgeBuilderGUI::Play() {
  if (BridgeSetup::Instance) BridgeSetup::Instance->SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  // Must follow SetLevelStage: entering the play stage sets the time scale to 0, and this starts
  // the run.
  engine().clock().set_timeScale(1);
}

void BridgeBuilderGUI::Draw() {
  if (BridgeSetup::Instance) BridgeSetup::Instance->SetLevelStage(BridgeSetup::eLevelStage::SetupStage);
  engine().clock().set_timeScale(1);
}

void BridgeBuilderGUI::Pause() {
  pause = !pause;
  engine().clock().set_timeScale(0);
}

void BridgeBuilderGUI::Resume() {
  pause = !pause;
  engine().clock().set_timeScale(1);
}

void BridgeBuilderGUI::DisplayOverBudgetError() {
  displayOverBudgetError = true;
  // A repeated refusal restarts the count, so the notice lasts its full length from the latest
  // one.
  timer = timerToDisplay;
}

void BridgeBuilderGUI::Update() {
  if (engine().input().GetKeyDown(KeyCode::F3)) showStrip = !showStrip;
}

void BridgeBuilderGUI::OnGUI() {
  BridgeSetup* setup = BridgeSetup::Instance;
  if (!showStrip || (setup && setup->finishedLevel)) return;
  const Screen& screen = engine().screen();
  Gui::Box(windowRect(engine()), "");
  Gui::Label({18, 36, 300, 20}, "Click - Add. Ctrl-Click - Delete.");
  if (setup && setup->OnOff2) {
    if (Gui::Button({318, 18, 100, 50}, "Back to Draw")) setup->SetLevelStage(BridgeSetup::eLevelStage::SetupStage);
    bool slow = Gui::Toggle({532, 18, 100, 20}, timeToggle, "Slow Time");
    // Only a change of the toggle sets the time scale: the pause screen's 0 must hold.
    if (slow != timeToggle) engine().clock().set_timeScale(slow ? 0.25f : 1.0f);
    timeToggle = slow;
  } else if (setup) {
    if (Gui::Button({318, 18, 100, 50}, "Test Bridge")) setup->SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  }
  if (displayOverBudgetError) {
    Gui::Box({screen.width / 2.0f - 100, screen.height / 2.0f - 30, 200, 40}, "You can't go over the budget!");
    // Counts only passes that get this far, so hiding the strip also holds the countdown.
    if (--timer <= 0) displayOverBudgetError = false;
  }
}

}  // namespace tw
