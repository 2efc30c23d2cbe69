/*
 * Replays a saved solution on the stage already on screen, using scripted pointer input. Start
 * checks the solution against the stage and schedules its strokes, and has to succeed before Step
 * is called once per frame. Step moves through the phases in order and returns at once while a
 * phase is still waiting, so the normal frame loop keeps running. When done turns true, outcome
 * tells from the stage's panels how the run ended.
 */
#include "app/SolutionPlayer.h"

#include "app/SolutionReplay.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "testrun/NewPower.h"
#include "testrun/RunGuardWatch.h"
#include "testrun/TestRunHooks.h"

namespace tw {
namespace {

// A panel that cannot be found counts as not shown.
bool PanelShown(Engine& engine, int index) {
  GameObject* panel = ChildAt(engine.world().Find(Names::kDCanvasDisp), index);
  return panel && panel->activeSelf();
}

}  // namespace

// Panel 1 is the failed screen and panel 3 the finish screen, as outcome reads them.
bool RunScreenShown(Engine& engine) { return PanelShown(engine, 1) || PanelShown(engine, 3); }

struct SolutionPlayer::State {
  // Without the run option the phase goes straight from Drawing to Done, and the three in between
  // are skipped.
  enum class Phase { Drawing, PressPlay, WaitForRun, Driving, Done };
  Engine& engine;
  CommandLine cl;
  Solution solution;
  ScriptedInput script;
  Phase phase = Phase::Drawing;
  int drawnAt = 0;  ///< frame after the last stroke
  int playAt = 0;
  State(Engine& e, const CommandLine& c) : engine(e), cl(c) {}
  // The input system holds a pointer to the script inside this object, so it has to be removed
  // before the script is destroyed. The engine must therefore outlive the player.
  ~State() { engine.input().RemoveSource(&script); }
};

SolutionPlayer::SolutionPlayer(Engine& engine, const CommandLine& cl) : s_(std::make_unique<State>(engine, cl)) {}
SolutionPlayer::~SolutionPlayer() = default;

bool SolutionPlayer::Start(std::string& error) {
  auto solution = Solution::Load(s_->cl.solution, error);
  if (!solution) return false;
  auto* loader = s_->engine.world().FindObjectOfType<LevelLoad>();
  // The strokes belong to one stage's layout, so a solution for another stage is refused before
  // any input is registered.
  if (!loader || solution->stage != loader->stageCode()) {
    error = s_->cl.solution + ": is a solution for stage " + solution->stage + ", not the stage on screen";
    return false;
  }
  Camera* cam = Camera::main(s_->engine);
  if (!cam) {
    error = "The stage has no camera.";
    return false;
  }
  s_->solution = std::move(*solution);
  s_->engine.input().AddSource(&s_->script);
  // A moment for the stage's start-up routines before the first stroke.
  s_->drawnAt = ScheduleStrokes(s_->script, *cam, s_->solution, s_->engine.clock().frameCount() + 30);
  return true;
}

void SolutionPlayer::Step() {
  State& s = *s_;
  int frame = s.engine.clock().frameCount();
  BridgeSetup* setup = BridgeSetup::Instance;
  switch (s.phase) {
    case State::Phase::Drawing:
      // Leaves ten frames after the last stroke for its input to be handled before play is pressed
      // or the replay ends.
      if (frame < s.drawnAt + 10) return;
      s.phase = s.cl.run ? State::Phase::PressPlay : State::Phase::Done;
      return;
    case State::Phase::PressPlay:
      // The button's position is read at this moment and the click is scheduled for the next
      // frame.
      if (GameObject* play = s.engine.world().Find("PlayButton"))
        if (auto* rect = play->GetComponent<UiRect>()) s.script.Click(frame + 1, rect->screenCenter());
      s.playAt = frame;
      s.phase = State::Phase::WaitForRun;
      return;
    case State::Phase::WaitForRun:
      // The camera flies to the run view first; the run starts on the way.
      if (!setup || !setup->OnOff2 || frame < s.playAt + 20) return;
      HeadlessDriveStart(s.engine);
      // Changing the phase right after the call makes sure the drive is started only once.
      s.phase = State::Phase::Driving;
      return;
    case State::Phase::Driving:
      if (RunScreenShown(s.engine)) s.phase = State::Phase::Done;
      return;
    case State::Phase::Done: return;
  }
}

bool SolutionPlayer::done() const { return s_->phase == State::Phase::Done; }

std::string SolutionPlayer::outcome() const {
  // A stopped run is reported first, so it takes precedence over whichever panel is open.
  if (auto* watch = s_->engine.world().FindObjectOfType<RunGuardWatch>(); watch && !watch->stopped.empty()) return "stopped";
  if (PanelShown(s_->engine, 3)) return "finish";
  if (PanelShown(s_->engine, 1)) {
    // The failed panel opens for a fall, and for a ship that cannot pass the bridge.
    for (NewPower* vehicle : s_->engine.world().FindObjectsOfType<NewPower>())
      if (vehicle->failedByShip) return "fail";
    return "fall";
  }
  // Empty means there is no result to report, as when the run is still going or was never asked
  // for.
  return "";
}

}  // namespace tw
