#pragma once
#include "app/CommandLine.h"

namespace tw {

class Engine;

/// Opens the game window (SDL2 + OpenGL 3.3 core) and runs the main loop until it closes.
/// The engine already holds the game's scenes; the window adds the renderer, the GUI,
/// the audio device and window input. Returns the process exit code.
int RunWindowed(Engine& engine, const CommandLine& cl);

/// Renders one frame of the current scene off screen and writes it as PNG to
/// `cl.screenshot`. Works with no display (offscreen video driver). Returns the exit code.
int TakeScreenshot(Engine& engine, const CommandLine& cl);

}  // namespace tw
