/*
 * Runs the main loop and tears the engine down. Frame steps the clock, input, world, scheduler and
 * systems in a fixed order, and RunFrames repeats it. Hooks called from the loops over systems_
 * must not add or clear systems, since that can invalidate the loop's iterators.
 */
#include "platform/engine/Engine.h"

namespace tw {

Engine::Engine() : scheduler_(&clock_), world_(this), scenes_(this) {}

Engine::~Engine() {
  world_.DestroyAll();  // components let go of systems first
  ClearSystems();
}

void Engine::ClearSystems() {
  while (!systems_.empty()) {  // last added goes first
    foundSystems_.clear();  // the one going may have been found (a destructor may look again)
    systems_.pop_back();
  }
  // The last system's destructor may have cached an answer after the loop's final clear.
  foundSystems_.clear();
}

void Engine::Frame(double realSeconds) {
  for (auto& s : systems_) s->BeginFrame();
  clock_.BeginFrame(realSeconds);
  input_.BeginFrame(clock_.realtimeSinceStartup(), clock_.frameCount());

  world_.RunPendingStarts();
  while (clock_.NextFixedStep()) {
    clock_.SetInFixedStep(true);
    world_.DispatchFixedUpdate();
    for (auto& s : systems_) s->FixedStep(clock_.fixedDeltaTime());
    // Reset first, so routines resumed by AfterFixedStep run outside the fixed step.
    clock_.SetInFixedStep(false);
    scheduler_.AfterFixedStep();
  }
  for (auto& s : systems_) s->AfterFixedSteps();

  world_.RunPendingStarts();
  world_.DispatchUpdate();
  scheduler_.AfterUpdate();
  world_.DispatchLateUpdate();

  for (auto& s : systems_) s->Render();
  scheduler_.AtEndOfFrame();

  world_.ProcessDestroys();
  scenes_.EndOfFrame();
  for (auto& s : systems_) s->EndFrame();
  clock_.EndFrame();
}

void Engine::RunFrames(int frames, double realSeconds) {
  for (int i = 0; i < frames; ++i) Frame(realSeconds);
}

}  // namespace tw
