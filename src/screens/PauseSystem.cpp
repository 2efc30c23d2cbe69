#include "screens/PauseSystem.h"

#include "platform/engine/Engine.h"
#include "progress/InGameMapBrowser.h"
#include "screens/HelpOverlay.h"

namespace tw {
namespace {

/// A help sheet or the map page is open: Esc closes that first, it does not pause. (This
/// component is made before them, so it sees them still open in the frame Esc closes them.)
bool OverlayOpen(World& world) {
  for (HelpOverlay* help : world.FindObjectsOfType<HelpOverlay>())
    if (help->isOpen()) return true;
  for (InGameMapBrowser* maps : world.FindObjectsOfType<InGameMapBrowser>(true))
    if (maps->BlackBackground && maps->BlackBackground->activeSelf()) return true;
  return false;
}

}  // namespace

void PauseSystem::SetPaused(bool paused) {
  isPaused = paused;
  engine().clock().set_timeScale(paused ? 0 : 1);
  if (pauseMenu) pauseMenu->SetActive(paused);
}

void PauseSystem::Update() {
  if (engine().input().GetKeyDown(KeyCode::Escape) && !OverlayOpen(gameObject()->world())) SetPaused(!isPaused);
}

}  // namespace tw
