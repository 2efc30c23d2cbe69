#pragma once

namespace tw {

/// A platform service plugged into the main loop (physics, renderer, GUI, audio, window).
/// Systems are called in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Start of the frame, before input is read (window events, audio streaming).
  virtual void BeginFrame() {}
  /// One physics step of `dt` seconds, after the components' FixedUpdate.
  virtual void FixedStep(float dt) {}
  /// After the frame's physics steps, before Update (poses shown between steps).
  virtual void AfterFixedSteps() {}
  /// After LateUpdate: draw the frame. GUI systems call World::DispatchGUI here.
  virtual void Render() {}
  /// After the end-of-frame routines: present, capture.
  virtual void EndFrame() {}
};

}  // namespace tw
