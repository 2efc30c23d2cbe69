#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace tw {

class Engine;

/// Replays `--solution` in the game window as a player would: the strokes drawn with the
/// pointer, then (with `--run`) a press on the screen's Play button, and once the test run
/// has begun the Run toggle and the gas pedal. Step it once per frame; it is done when the
/// run's screen (finish or failed) is up, or, without --run, when the last stroke is drawn.
class SolutionPlayer {
 public:
  SolutionPlayer(Engine& engine, const CommandLine& cl);
  ~SolutionPlayer();
  /// False (with a one-line reason) when the file cannot be read or is for another stage.
  bool Start(std::string& error);
  void Step();
  bool done() const;
  /// "finish", "fall", "fail" (the ship cannot pass), "stopped" (by the run guard) or ""
  /// (not ended yet).
  std::string outcome() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

/// The failed (child 1) or finish (child 3) panel of "D_CanvasDisp" is shown.
bool RunScreenShown(Engine& engine);

}  // namespace tw
