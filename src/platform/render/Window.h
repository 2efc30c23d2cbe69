#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Vec3.h"
#include "platform/render/GlContext.h"

union SDL_Event;

namespace tw {

class Engine;

/// The game window as an engine system: each frame it reads the window's events into the
/// engine's Input (pixels, origin bottom left), keeps engine.screen() equal to the
/// drawable size, toggles fullscreen on F11 and follows the clock's vsync setting.
class Window : public EngineSystem {
 public:
  Window(Engine& engine, std::shared_ptr<GlContext> context);

  void BeginFrame() override;
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  const std::shared_ptr<GlContext>& context() const { return context_; }

  /// Gets every raw window event first (the debug GUI's input).
  void AddEventHook(std::function<void(const SDL_Event&)> hook) { hooks_.push_back(std::move(hook)); }
  /// Queues a pointer event (screen pixels, origin bottom left) as if the window system had
  /// sent it, so the debug GUI and Input both see it: scripted UI runs and tests.
  void InjectPointer(const InputEvent& e);
  /// Queues a key press or release as if the window system had sent it.
  void InjectKey(KeyCode key, bool down);
  /// Copies the drawable size into engine.screen().
  void SyncScreenSize();

 private:
  void Translate(const SDL_Event& e);
  Vec2 ToScreen(float windowX, float windowY) const;

  Engine& engine_;
  std::shared_ptr<GlContext> context_;
  std::vector<std::function<void(const SDL_Event&)>> hooks_;
  bool quit_ = false;
  bool fullscreen_ = false;
};

}  // namespace tw
