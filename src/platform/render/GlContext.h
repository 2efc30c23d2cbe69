#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace tw {

/// The SDL window and its OpenGL 3.3 core context. Shared (shared_ptr) by the window
/// system, the renderer and the GUI, so the context outlives whoever still needs it,
/// in whatever order the engine lets go of its systems.
class GlContext {
 public:
  struct Options {
    std::string title = "Trusswork";
    int width = 1280, height = 720;  ///< window size in window units (points)
    bool hidden = false;             ///< screenshots and tests draw without showing a window
    bool resizable = true;
  };
  /// Opens the window; null (and `error` set) when there is no video driver or no GL 3.3.
  static std::shared_ptr<GlContext> Open(const Options& options, std::string& error);
  /// With no display at all, picks SDL's offscreen driver (EGL, software GL) so drawing
  /// and capture still work. Call before Open.
  static void PreferOffscreenWithoutDisplay();
  ~GlContext();

  SDL_Window* window() const { return window_; }
  void* glContext() const { return context_; }
  void MakeCurrent() const;
  /// Drawable size in pixels (larger than the window size on high-DPI screens).
  void DrawableSize(int& w, int& h) const;
  void WindowSize(int& w, int& h) const;
  void SetSwapInterval(int interval);
  void Swap();
  const std::string& driver() const { return driver_; }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int swapInterval_ = -100;
  std::string driver_;
};

}  // namespace tw
