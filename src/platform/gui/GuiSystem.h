#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/EngineSystem.h"

namespace tw {

class Engine;
class Window;
class RenderSystem;
class GlContext;

/// Runs the OnGUI pass of every component once per frame, during Render. With a window
/// attached the pass is an ImGui frame (a full-screen transparent window that the Gui
/// calls draw into) drawn over the scene; headless the pass runs the same, drawing nothing.
class GuiSystem : public EngineSystem {
 public:
  explicit GuiSystem(Engine& engine);
  ~GuiSystem() override;

  /// From now on, draws with ImGui into `window` on the frames `renderer` draws.
  void AttachWindow(Window& window, RenderSystem& renderer);
  bool attached() const { return imgui_ != nullptr; }

  void Render() override;
  /// GUI passes run so far.
  int passes() const { return passes_; }

 private:
  struct ImGuiState;
  Engine& engine_;
  std::unique_ptr<ImGuiState> imgui_;
  int passes_ = 0;
  std::uint64_t lastSignature_ = 0;
};

}  // namespace tw
