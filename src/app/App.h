#pragma once
#include "app/CommandLine.h"

namespace tw {

class Engine;

/// Installs the platform systems and the game's scenes on a fresh engine.
/// `headless` leaves out everything that needs a window or a sound device.
void InstallGame(Engine& engine, const CommandLine& cl);

/// The whole program for one command line; returns the exit code.
int RunApp(const CommandLine& cl);

}  // namespace tw
