#pragma once
#include <functional>
#include <memory>

#include "platform/engine/EngineSystem.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"

namespace tw {

class Engine;

/// Draws the scene with OpenGL 3.3: every enabled camera by depth (the sky gradient, then
/// meshes lit by the scene's Light with shadows, then lines, sprites, 3D text and particles),
/// then the screen overlay. Meshes sharing a mesh and shader are drawn as one instanced call.
///
/// Render() draws into an off-screen frame (so a capture always reads a whole frame, even
/// on frames the render interval skips); EndFrame() adds the debug GUI and presents.
/// Only this class touches GL for the scene; the components keep their state without it.
class RenderSystem : public EngineSystem {
 public:
  struct Options {
    int msaaSamples = 4;       ///< 0 = no multisampling
    int shadowMapSize = 2048;  ///< texels per side; 0 = no shadows
    bool present = true;       ///< false: draw and capture only (screenshots, benchmarks)
  };
  /// `context` must be current on this thread.
  RenderSystem(Engine& engine, std::shared_ptr<GlContext> context, Options options);
  RenderSystem(Engine& engine, std::shared_ptr<GlContext> context) : RenderSystem(engine, std::move(context), Options{}) {}
  ~RenderSystem() override;

  bool hasGL() const { return impl_ != nullptr; }
  void Render() override;
  void EndFrame() override;

  /// The last drawn frame as RGB, engine.screen() sized.
  Image ReadFrame();
  /// Draws at the end of each drawn frame into it, before presenting (the debug GUI).
  void SetFrameOverlayDrawer(std::function<void()> draw);

  struct Stats {
    int drawCalls = 0;
    int meshInstances = 0;
    int worldQuads = 0;
    int overlayItems = 0;
    /// Wall time spent inside GL draw calls. On software GL the driver shades vertices
    /// there, on the calling thread: it is GPU work, not the renderer's own submission.
    double driverDrawMs = 0;
  };
  /// Counts of the last drawn frame.
  const Stats& stats() const;
  int framesDrawn() const;
  bool drewThisFrame() const;
  /// Waits for the GPU (software GL: the rasteriser threads) to finish the frame.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
