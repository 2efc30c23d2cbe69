#pragma once
#include <memory>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace tw::test {

/// The whole game on `engine` in an offscreen window: the game's systems without a sound
/// device, the window's input and a renderer that draws and captures without presenting.
inline RenderSystem* InstallGameInWindow(Engine& engine, std::shared_ptr<GlContext> context, const std::string& dataDir) {
  CommandLine cl;
  cl.headless = true;  // no sound device; the window is added below
  cl.dataDir = dataDir;
  InstallGame(engine, cl);
  engine.AddSystem<Window>(engine, context);
  RenderSystem::Options ro;
  ro.present = false;
  return engine.AddSystem<RenderSystem>(engine, std::move(context), ro);
}

}  // namespace tw::test
