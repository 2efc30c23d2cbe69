/*
 * Sets the pacing once on creation; LateUpdate then draws the current frame by its number whenever
 * an input event arrived, whatever the interval.
 */
#include "services/FPS_MainMenu.h"

#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"

namespace tw {

void FPS_MainMenu::Awake() {
  Clock& clock = engine().clock();
  clock.set_vSyncCount(0);
  clock.set_targetFrameRate(60);
  Graphics::Of(engine()).set_renderInterval(2);
}

void FPS_MainMenu::LateUpdate() {
  if (engine().input().anyEventThisFrame()) Graphics::Of(engine()).RenderFrame(engine().clock().frameCount());
}

}  // namespace tw
