#pragma once

namespace tw {

/// The frame clock: frame time, the fixed physics step, game time with a time scale,
/// and real time since start-up. All times in seconds.
class Clock {
 public:
  /// Game-time length of this frame (0 while the time scale is 0); inside a physics
  /// step it reads the step length, so per-step code can use it too.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Real length of this frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void set_fixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
  /// Longest game time one frame may advance (keeps a stalled frame from running many steps).
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void set_maximumDeltaTime(float s) { maximumDeltaTime_ = s; }

  /// Game time since start-up.
  double time() const { return time_; }
  /// Game time of the last physics step.
  double fixedTime() const { return fixedTime_; }
  /// Real time since start-up (virtual in headless runs, so runs are repeatable).
  double realtimeSinceStartup() const { return realTime_; }

  float timeScale() const { return timeScale_; }
  void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  int frameCount() const { return frameCount_; }
  /// Frames per second the main loop aims at; -1 = as fast as possible / display rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// 0 = no vertical sync, 1 = every display refresh.
  int vSyncCount() const { return vSyncCount_; }
  void set_vSyncCount(int n) { vSyncCount_ = n; }
  bool inFixedStep() const { return inFixedStep_; }
  /// True between the start and the end of a frame; false before the first frame and
  /// between frames (start-up scene builds, tests), when "the next frame" is frameCount().
  bool inFrame() const { return inFrame_; }

  // ----- driven by the engine -----
  void BeginFrame(double realSeconds);
  /// True while another physics step is due this frame; advances fixed time.
  bool NextFixedStep();
  void SetInFixedStep(bool on) { inFixedStep_ = on; }
  void EndFrame() {
    ++frameCount_;
    inFrame_ = false;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double fixedTime_ = 0;
  double realTime_ = 0;
  float timeScale_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
};

}  // namespace tw
