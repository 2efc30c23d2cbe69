#pragma once
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/TextureTable.h"

namespace tw {

/// What the game tells the renderer, with or without a window: the on-demand render
/// interval, the screen-space overlay the UI toolkit fills, and the texture table.
/// One per engine; Graphics::Of creates it on first use, so headless runs have it too.
class Graphics : public EngineSystem {
 public:
  /// The engine's Graphics, added on first call. Call it once outside the systems'
  /// Render (e.g. at install or in Awake), since adding a system while systems run is unsafe.
  static Graphics& Of(Engine& engine) {
    if (auto* g = engine.GetSystem<Graphics>()) return *g;
    return *engine.AddSystem<Graphics>();
  }

  /// Draw only every N-th frame (1 = every frame). Idle screens use 2-4 to save power;
  /// the simulation and the GUI pass still run every frame.
  int renderInterval() const { return renderInterval_; }
  void set_renderInterval(int n) { renderInterval_ = n < 1 ? 1 : n; }
  /// Draws frame `frameCount` whatever the interval (input arrived: answer it at once).
  void RenderFrame(int frameCount) { forcedFrame_ = frameCount; }
  /// The shown picture was lost or changed outside the scene (window exposed or resized,
  /// debug GUI changed): the next drawn frame is drawn even if the scene is unchanged.
  void Invalidate() { ++invalidations_; }
  long long invalidations() const { return invalidations_; }
  /// Whether frame number `frameCount` (Clock::frameCount) is drawn.
  bool WillRender(int frameCount) const { return frameCount % renderInterval_ == 0 || frameCount == forcedFrame_; }

  /// Screen-space drawing on top of the scene. Its filler clears and refills it each frame
  /// before the renderer's Render (in LateUpdate or from a system added before the renderer).
  OverlayDrawList& overlay() { return overlay_; }
  TextureTable& textures() { return textures_; }

 private:
  int renderInterval_ = 1;
  int forcedFrame_ = -1;
  long long invalidations_ = 0;
  OverlayDrawList overlay_;
  TextureTable textures_;
};

}  // namespace tw
