/*
 * Builds a help sheet and its opening button in code, then shows or hides the sheet by switching
 * one panel object on and off. The component sits on the canvas, outside that panel, so it can
 * still read keys while the sheet is hidden. Whether the sheet is open is read from the panel's
 * own active flag, so buttons and keys cannot disagree about it.
 */
#include "screens/HelpOverlay.h"

#include "camera/PersPanCamera_OnOff.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ButtonLabel.h"
#include "services/Language/TMP_Lean.h"

namespace tw {

const MethodTable* HelpOverlay::Methods() const {
  // The buttons in Build bind to these names as strings, so a renamed entry needs its binding
  // renamed too.
  static const MethodTable table = MakeMethods<HelpOverlay>({
      {"Toggle", &HelpOverlay::Toggle},
      {"Open", &HelpOverlay::Open},
      {"Close", &HelpOverlay::Close},
  });
  return &table;
}

// Without a panel isOpen is false, so this goes to Open, which then does nothing.
void HelpOverlay::Toggle() { isOpen() ? Close() : Open(); }
void HelpOverlay::Open() {
  if (panel) panel->SetActive(true);
}
void HelpOverlay::Close() {
  if (panel) panel->SetActive(false);
}

void HelpOverlay::Update() {
  Input& input = engine().input();
  // The else lets one frame act on either the toggle keys or Escape, not both.
  if (input.GetKeyDown(KeyCode::F1) || input.GetKeyDown(KeyCode::Question)) Toggle();
  else if (closeOnEscape && isOpen() && input.GetKeyDown(KeyCode::Escape)) Close();
}

HelpOverlay* HelpOverlay::Build(World& world, const std::string& title, const std::vector<std::string>& lines, Vec2 buttonAt) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "HelpCanvas", {1280, 720}, 30);
  auto* help = canvas->gameObject()->AddComponent<HelpOverlay>();
  // The "?" goes under the screens' modal panels (pause, finish, failed, quit: sort order
  // 25 and up), whose shade then covers it as it covers the screen's other buttons; the
  // sheet stays above them.
  Canvas* buttonCanvas = UiFactory::CreateCanvas(world, "HelpButtonCanvas", {1280, 720}, 24);
  UiButton* open = UiFactory::CreateButton(buttonCanvas->transform(), "HelpButton", "?", buttonAt, {56, 56}, {1, 1});
  open->onClick.AddBinding(help, "Toggle");

  // Five lines give a height of 380: the heading sits at 142, the lines run from 80 down to -104,
  // and the close button is at -154. Each extra line adds 46, keeping that last gap at 50.
  float height = 150 + 46 * static_cast<float>(lines.size());
  UiImage* sheet = UiFactory::CreateImage(canvas->transform(), "HelpPanel", {0, 0}, {1000, height}, {0.07f, 0.09f, 0.15f, 1});
  Transform& t = sheet->transform();
  UiText* heading = UiFactory::CreateText(t, "Title", title, {0, height / 2 - 48}, {900, 50}, 36);
  heading->color = {1, 1, 1, 1};
  Localized(heading, title);
  for (size_t i = 0; i < lines.size(); ++i) {
    UiText* line = UiFactory::CreateText(t, "Line", lines[i], {0, height / 2 - 110 - 46 * static_cast<float>(i)}, {940, 40}, 22);
    line->color = {0.88f, 0.91f, 0.96f, 1};
    line->alignment = TextAnchor::MiddleLeft;
    Localized(line, lines[i]);
  }
  UiButton* close = UiFactory::CreateButton(t, "Close", "Close", {0, -height / 2 + 36}, {160, 50});
  close->onClick.AddBinding(help, "Close");
  Localized(ButtonLabel(close), "Close");
  // While the sheet is up the stage camera holds still (wheel turns and drags stay on it).
  sheet->gameObject()->AddComponent<PersPanCamera_OnOff>();
  help->panel.Reset(sheet->gameObject());
  sheet->gameObject()->SetActive(false);
  return help;
}

}  // namespace tw
