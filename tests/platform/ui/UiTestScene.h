#pragma once
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace tw::test {

/// An engine with the UI system and a scripted pointer, screen 1280 x 720 unless changed.
struct UiTestScene {
  Engine engine;
  ScriptedInput input;
  UiSystem* ui;

  explicit UiTestScene(int width = 1280, int height = 720) {
    engine.screen().width = width;
    engine.screen().height = height;
    ui = engine.AddSystem<UiSystem>(engine);
    engine.input().AddSource(&input);
  }
  ~UiTestScene() { engine.input().RemoveSource(&input); }
  World& world() { return engine.world(); }
  /// Runs frames until the scripted input has been used up, plus `extra`.
  void RunScript(int extra = 2) {
    int frames = input.lastFrame() - engine.clock().frameCount() + 1 + extra;
    engine.RunFrames(frames > 0 ? frames : extra);
  }
  int now() const { return engine.clock().frameCount(); }
};

}  // namespace tw::test
