#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/AnimatorController.h"

namespace tw {

/// Where a state machine layer stands: its state and how far it has played.
struct AnimatorStateInfo {
  std::string name;
  /// Time in the state divided by the clip length; keeps growing past 1 (a non-looping
  /// clip then holds its last pose, a looping one has played that many times).
  float normalizedTime = 0;
  float length = 0;  ///< seconds
  bool IsName(std::string_view n) const { return name == n; }
};

/// Plays an AnimatorController on this object: parameters set by game code pick the
/// transitions; the current state's clip writes its tracks every frame in Update and fires
/// its events. Game time by default (a paused game freezes its animations), real time
/// with `unscaledTime`.
class Animator : public Behaviour<Animator> {
 public:
  // ----- template -----
  std::shared_ptr<const AnimatorController> controller;
  bool unscaledTime = false;
  float speed = 1;

  // ----- parameters -----
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int v) { SetParam(name, static_cast<float>(v)); }
  int GetInteger(const std::string& name) const { return static_cast<int>(GetParam(name)); }
  void SetBool(const std::string& name, bool v) { SetParam(name, v ? 1.0f : 0.0f); }
  bool GetBool(const std::string& name) const { return GetParam(name) != 0; }
  void SetFloat(const std::string& name, float v) { SetParam(name, v); }
  float GetFloat(const std::string& name) const { return GetParam(name); }

  // ----- state -----
  /// Layer 0 is the only layer; the argument keeps call sites in the usual shape.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { return next_ >= 0; }
  /// Jumps to a state at once (no blending), at the given normalized time.
  void Play(const std::string& state, float normalizedTime = 0);
  /// Advances by `seconds` now (tests and tools; Update calls it with the frame time).
  void Step(float seconds);

  void Awake() override;
  void Update() override;

 private:
  void SetParam(const std::string& name, float v);
  float GetParam(const std::string& name) const;
  bool Holds(const AnimatorController::Condition& c) const;
  void TryTransitions();
  void Begin(int state, float duration);
  void Apply();
  void FireEvents(int state, float from, float to);
  float Length(int state) const;
  void Reset();

  std::vector<float> params_;
  int current_ = -1;
  float time_ = 0;  // seconds in the current state (scaled by the state's speed)
  int next_ = -1;
  float nextTime_ = 0;
  float blend_ = 0, blendDuration_ = 0;  // seconds into / length of the running transition
  const AnimatorController* bound_ = nullptr;
};

}  // namespace tw
