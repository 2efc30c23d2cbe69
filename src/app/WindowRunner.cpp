#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/ShowcaseScene.h"
#include "app/SolutionPlayer.h"
#include "app/StageOpener.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PacingClock.h"
#include "platform/gui/GuiSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "progress/GameData.h"
#include "progress/WarmUp_Remote.h"
#include "screens/HintDoNotDestroy.h"
#include "services/RemoteConfig.h"
#include "services/FPS_InGame.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxReplayFrames = 90 * 60;  // a run that has not ended after 90 s is cut off

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

/// Starts the replay of --solution; a bad file is reported and the game goes on without it.
/// A hint being authored without --solution starts from the stage's kept hint, drawn first.
std::unique_ptr<SolutionPlayer> StartReplay(Engine& engine, const CommandLine& cl) {
  CommandLine replay = cl;
  bool keptHint = cl.solution.empty() && !cl.authorHint.empty();
  if (keptHint) {
    std::string kept = GameDataDir() + "/solutions/" + cl.authorHint + ".json";
    if (!std::filesystem::exists(kept)) return nullptr;  // a stage without a hint yet starts empty
    replay.solution = kept;
    replay.run = false;
  }
  if (replay.solution.empty()) return nullptr;
  auto player = std::make_unique<SolutionPlayer>(engine, replay);
  std::string error;
  if (player->Start(error)) {
    if (keptHint) {
      HintDoNotDestroy::SetLoading(true);
      Log::Info("Hint authoring: drawing the kept hint " + replay.solution + " to start from");
    }
    return player;
  }
  Log::Error(error);
  return nullptr;
}

/// One frame of the replay; once it is done, the kept hint (if that was it) is all there.
void StepReplay(SolutionPlayer* replay) {
  if (!replay) return;
  replay->Step();
  if (replay->done()) HintDoNotDestroy::SetLoading(false);
}

}  // namespace

std::optional<GameWindow> OpenGameWindow(Engine& engine, bool hidden) {
  GlContext::Options options;
  RenderSystem::Options renderOptions;
  if (hidden) {
    GlContext::PreferOffscreenWithoutDisplay();
    options.hidden = true;
    options.resizable = false;
    renderOptions.present = false;
  }
  std::string error;
  auto context = GlContext::Open(options, error);
  if (!context) {
    Log::Error("Cannot open the game window: " + error);
    return std::nullopt;
  }
  Graphics::Of(engine);
  GameWindow out;
  out.window = engine.AddSystem<Window>(engine, context);
  out.renderer = engine.AddSystem<RenderSystem>(engine, context, renderOptions);
  GuiSystem* gui = engine.GetSystem<GuiSystem>();
  if (!gui) gui = engine.AddSystem<GuiSystem>(engine);
  gui->AttachWindow(*out.window, *out.renderer);
  return out;
}

void LoadStartScene(Engine& engine, const CommandLine& cl) {
  if (!cl.stage.empty()) {
    std::string error;
    if (OpenStage(engine, cl.stage, error)) {
      // No menu asks for the remote values on a start straight into a stage: the stored
      // settings (the apology, share, rating) follow them as on a start at the menu.
      auto* config = engine.GetSystem<RemoteConfig>();
      if (config && WarmUp_Remote::allowed) config->RequestFetch();
      return;
    }
    Log::Error(error);  // the game stays up, at the menu
  }
  if (engine.scenes().Has("Menu")) engine.scenes().LoadSceneImmediate("Menu");
  if (engine.world().Roots().empty()) BuildShowcaseScene(engine);
}

bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

int RunWindowed(Engine& engine, const CommandLine& cl) {
  if (!DisplayAvailable()) {
    std::fputs("trusswork: no display (X11 or Wayland) for the game window; run it with --headless "
               "(see --help), e.g. trusswork --headless --stage 1A --solution data/solutions/1A.json --run\n",
               stderr);
    return 1;
  }
  // Frames are paced on the real monotonic clock here (headless runs keep a virtual one).
  if (!engine.GetSystem<PacingClock>()) engine.AddSystem<SteadyPacingClock>();
  auto window = OpenGameWindow(engine, false);
  if (!window) return 1;
  LoadStartScene(engine, cl);
  auto replay = StartReplay(engine, cl);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto deadline = last;
  int frames = 0;
  while (!window->window->quitRequested()) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.Frame(dt);
    StepReplay(replay.get());
    if (cl.frames && ++frames >= *cl.frames) {
      // A counted run is a measurement: say how many of its frames were drawn.
      Log::Info("Frames: " + std::to_string(frames) + " run, " + std::to_string(window->renderer->framesDrawn()) + " drawn");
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
  WarmUp_Remote::allowed = false;  // the picture shows the game as it is, not a first start
  auto window = OpenGameWindow(engine, true);
  if (!window) return 1;
  LoadStartScene(engine, cl);
  auto replay = StartReplay(engine, cl);
  if (!cl.solution.empty() && !replay) return 1;
  Graphics& graphics = Graphics::Of(engine);
  if (replay) {
    // Nobody watches the replay: the frame pacer is held off and only every 30th frame is
    // drawn; the picture's own frame is drawn below whatever the interval.
    for (int i = 0; i < kMaxReplayFrames && !replay->done(); ++i) {
      for (FPS_InGame* pacer : engine.world().FindObjectsOfType<FPS_InGame>()) pacer->set_enabled(false);
      graphics.set_renderInterval(30);
      engine.Frame(kFrame);
      StepReplay(replay.get());
    }
    std::string outcome = replay->outcome();
    if (outcome == "stopped") {
      std::printf("Stage %s: the test run was stopped as a failure; the picture shows the failed screen.\n", cl.stage.c_str());
    } else if (!outcome.empty()) {
      BridgeSetup* setup = BridgeSetup::Instance;
      std::printf("Stage %s: %s", cl.stage.c_str(),
                  outcome == "finish" ? "finished" : outcome == "fail" ? "the ship cannot pass" : "the vehicle fell");
      if (setup && outcome == "finish")
        std::printf(", score %ld, %d of 3 stars", static_cast<long>(setup->ScoreDisp), static_cast<int>(setup->TotalStar));
      std::printf(".\n");
    } else if (cl.run) {
      std::printf("Stage %s: the run had not ended after %d s.\n", cl.stage.c_str(), kMaxReplayFrames / 60);
    }
  }
  // A few frames so start-up routines, the first physics steps and a screen that has just
  // opened have run; then one more that is surely drawn, whatever the render interval.
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  for (int drawn = window->renderer->framesDrawn(), i = 0; i < 120 && window->renderer->framesDrawn() == drawn; ++i) {
    graphics.RenderFrame(engine.clock().frameCount() + 1);
    graphics.Invalidate();
    engine.Frame(kFrame);
  }
  Image shot = Capture::ReadScreen(engine);
  if (!Capture::WritePng(shot, cl.screenshot)) {
    Log::Error("Cannot write the screenshot to " + cl.screenshot);
    return 1;
  }
  std::printf("Screenshot %dx%d written to %s\n", shot.width, shot.height, cl.screenshot.c_str());
  return 0;
}

}  // namespace tw
