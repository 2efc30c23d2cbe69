#pragma once
#include <optional>

#include "app/CommandLine.h"

namespace tw {

class Engine;
class RenderSystem;
class Window;

/// The window and renderer on top of what InstallGame put on the engine.
struct GameWindow {
  Window* window = nullptr;
  RenderSystem* renderer = nullptr;
};

/// Opens the game window (SDL2 + OpenGL 3.3 core) with the renderer, the GUI and window
/// input. A hidden window draws off screen and shows nothing (screenshots, tests). Nothing,
/// with an error line, when no window can be opened.
std::optional<GameWindow> OpenGameWindow(Engine& engine, bool hidden);

/// Loads the scene the player starts in: `--stage` straight into the stage, otherwise the
/// menu (the showcase when the menu is empty).
void LoadStartScene(Engine& engine, const CommandLine& cl);

/// There is a display to open a window on (X11 or Wayland), or a video driver was chosen.
bool DisplayAvailable();

/// Runs the main loop until the window closes; `--solution` (and `--run`) are replayed in the
/// window for the designer to watch. Without a display it says so in one line and exits.
int RunWindowed(Engine& engine, const CommandLine& cl);

/// Renders the current scene off screen and writes the frame as PNG to `cl.screenshot`.
/// With `--solution` and `--run` the solution is drawn and driven first, and the frame is
/// the run's finish or failed screen. Works with no display. Returns the exit code.
int TakeScreenshot(Engine& engine, const CommandLine& cl);

}  // namespace tw
