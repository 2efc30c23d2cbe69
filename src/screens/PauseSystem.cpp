#include "screens/PauseSystem.h"

#include "platform/engine/Engine.h"

namespace tw {

void PauseSystem::SetPaused(bool paused) {
  isPaused = paused;
  engine().clock().set_timeScale(paused ? 0 : 1);
  if (pauseMenu) pauseMenu->SetActive(paused);
}

void PauseSystem::Update() {
  if (engine().input().GetKeyDown(KeyCode::Escape)) SetPaused(!isPaused);
}

}  // namespace tw
