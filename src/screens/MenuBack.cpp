/*
 * Handles the menu's input each frame: Escape comes first and ends the frame's work, and paging
 * runs only while the prompt is closed. OpenPrompt and ClosePrompt serve both the Escape key and
 * the on-screen buttons.
 */
#include "screens/MenuBack.h"

#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "progress/MenuSwipe_button.h"
#include "screens/HelpOverlay.h"

namespace tw {

// Buttons reach these methods by name, so an entry renamed here must be renamed where it is bound.
const MethodTable* MenuBack::Methods() const {
  static const MethodTable table = MakeMethods<MenuBack>({
      {"OpenPrompt", &MenuBack::OpenPrompt},
      {"ClosePrompt", &MenuBack::ClosePrompt},
      {"Quit", &MenuBack::Quit},
  });
  return &table;
}

void MenuBack::OpenPrompt() {
  if (QuitPrompt) QuitPrompt->SetActive(true);
}

void MenuBack::ClosePrompt() {
  if (QuitPrompt) QuitPrompt->SetActive(false);
}

void MenuBack::Quit() {
  // Set first, so the request is recorded even when there is no Window system.
  quitAsked = true;
  if (auto* window = engine().GetSystem<Window>()) window->RequestQuit();
}

void MenuBack::Update() {
  Input& input = engine().input();
  bool promptOpen = QuitPrompt && QuitPrompt->activeSelf();
  if (input.GetKeyDown(KeyCode::Escape)) {
    if (Help && Help->isOpen())
      Help->Close();
    else if (promptOpen)
      ClosePrompt();
    else
      OpenPrompt();
    return;
  }
  if (promptOpen || !Carousel) return;
  if (input.GetKeyDown(KeyCode::RightArrow) || input.GetKeyDown(KeyCode::D)) Carousel->nextSwipe();
  if (input.GetKeyDown(KeyCode::LeftArrow) || input.GetKeyDown(KeyCode::A)) Carousel->PrevSwipe();
}

}  // namespace tw
