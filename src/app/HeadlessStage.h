#pragma once
#include "app/CommandLine.h"

namespace tw {

class Engine;

/// The level designer's tool: opens `cl.stage` without a window, replays `cl.solution`
/// through scripted pointer input, and with --run / --reset drives the test run and the
/// return to building. Prints one JSON line per phase on stdout. Returns the exit code.
int RunHeadlessStage(Engine& engine, const CommandLine& cl);

}  // namespace tw
