#include "app/WindowRunner.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/ShowcaseScene.h"
#include "app/StageOpener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PacingClock.h"
#include "platform/gui/GuiSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace tw {
namespace {

struct Backends {
  Window* window = nullptr;
  RenderSystem* renderer = nullptr;
};

/// The window, renderer and debug GUI on top of what InstallGame put on the engine.
bool OpenBackends(Engine& engine, const GlContext::Options& options, RenderSystem::Options renderOptions, Backends& out) {
  std::string error;
  auto context = GlContext::Open(options, error);
  if (!context) {
    Log::Error("Cannot open the game window: " + error);
    return false;
  }
  Graphics::Of(engine);
  out.window = engine.AddSystem<Window>(engine, context);
  out.renderer = engine.AddSystem<RenderSystem>(engine, context, renderOptions);
  GuiSystem* gui = engine.GetSystem<GuiSystem>();
  if (!gui) gui = engine.AddSystem<GuiSystem>(engine);
  gui->AttachWindow(*out.window, *out.renderer);
  return true;
}

/// Loads the scene the player starts in; an empty start scene gets the showcase instead,
/// so the window never opens on nothing.
void LoadStartScene(Engine& engine, const CommandLine& cl) {
  if (!cl.stage.empty()) {
    std::string error;
    if (OpenStage(engine, cl.stage, error)) return;
    Log::Error(error);  // the game stays up, at the menu
  }
  if (engine.scenes().Has("Menu")) engine.scenes().LoadSceneImmediate("Menu");
  if (engine.world().Roots().empty()) BuildShowcaseScene(engine);
}

}  // namespace

int RunWindowed(Engine& engine, const CommandLine& cl) {
  // Frames are paced on the real monotonic clock here (headless runs keep a virtual one).
  if (!engine.GetSystem<PacingClock>()) engine.AddSystem<SteadyPacingClock>();
  Backends b;
  if (!OpenBackends(engine, {}, {}, b)) return 1;
  LoadStartScene(engine, cl);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto deadline = last;
  int frames = 0;
  while (!b.window->quitRequested()) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.Frame(dt);
    if (cl.frames && ++frames >= *cl.frames) {
      // A counted run is a measurement: say how many of its frames were drawn.
      Log::Info("Frames: " + std::to_string(frames) + " run, " + std::to_string(b.renderer->framesDrawn()) + " drawn");
      break;
    }
    // Pace to the clock's target rate when one is set (vsync paces on its own otherwise).
    int fps = engine.clock().targetFrameRate();
    if (fps > 0 && fps < 1000) {
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      if (deadline < Clock::now()) deadline = Clock::now();
      std::this_thread::sleep_until(deadline);
    }
  }
  return 0;
}

int TakeScreenshot(Engine& engine, const CommandLine& cl) {
  GlContext::PreferOffscreenWithoutDisplay();
  GlContext::Options options;
  options.hidden = true;
  options.resizable = false;
  RenderSystem::Options ro;
  ro.present = false;
  Backends b;
  if (!OpenBackends(engine, options, ro, b)) return 1;
  LoadStartScene(engine, cl);
  // A few frames so start-up routines and the first physics steps have run; at least one
  // of them drawn whatever render interval the scene asks for.
  for (int i = 0; i < 6 || b.renderer->framesDrawn() == 0; ++i) {
    engine.Frame(1.0 / 60.0);
    if (i > 120) break;
  }
  Image shot = Capture::ReadScreen(engine);
  if (!Capture::WritePng(shot, cl.screenshot)) {
    Log::Error("Cannot write the screenshot to " + cl.screenshot);
    return 1;
  }
  Log::Info("Screenshot " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + " written to " +
            cl.screenshot);
  return 0;
}

}  // namespace tw
