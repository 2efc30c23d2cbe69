#include "app/App.h"

#include <cstdio>

#include "app/WindowRunner.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace tw {

void InstallGame(Engine& engine, const CommandLine& cl) {
  engine.AddSystem<KeyValueStore>(cl.dataDir);
  engine.scenes().Register("Menu", [](Engine&) {});
  engine.scenes().Register("Scene_Gameplay", [](Engine&) {});
}

int RunApp(const CommandLine& cl) {
  Engine engine;
  InstallGame(engine, cl);

  if (!cl.screenshot.empty()) return TakeScreenshot(engine, cl);
  if (!cl.headless) return RunWindowed(engine, cl);

  engine.scenes().LoadSceneImmediate(cl.stage.empty() ? "Menu" : "Scene_Gameplay");
  engine.RunFrames(cl.frames.value_or(1));
  return 0;
}

}  // namespace tw
