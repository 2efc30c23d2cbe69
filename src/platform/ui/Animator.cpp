/*
 * Runs a state machine over animation clips and writes the resulting pose to the object and the
 * objects below it. Update turns frame time into a Step, which takes a ready transition, advances
 * the clocks, fires the events passed, checks transitions again and applies the pose. During a
 * blend next_ holds the incoming state and both states keep their own clocks; otherwise it is -1.
 * bound_ is the controller that params_ and the state indices belong to, so Step, Play and
 * SetParam call Reset first when the controller pointer has changed.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace tw {

namespace {

// A target that lacks the component a track needs is skipped silently.
void Write(GameObject& o, const AnimTrack& track, float v) {
  switch (track.property) {
    case AnimProperty::CanvasGroupAlpha:
      if (auto* g = o.GetComponent<CanvasGroup>()) g->alpha = v;
      break;
    case AnimProperty::AnchoredX:
      if (auto* r = o.GetComponent<UiRect>()) r->anchoredPosition.x = v;
      break;
    case AnimProperty::AnchoredY:
      if (auto* r = o.GetComponent<UiRect>()) r->anchoredPosition.y = v;
      break;
    case AnimProperty::ScaleX: {
      Vec3 s = o.transform().localScale();
      o.transform().set_localScale({v, s.y, s.z});
      break;
    }
    case AnimProperty::ScaleY: {
      Vec3 s = o.transform().localScale();
      o.transform().set_localScale({s.x, v, s.z});
      break;
    }
    case AnimProperty::ImageAlpha:
      if (auto* im = o.GetComponent<UiImage>()) im->color.a = v;
      break;
    case AnimProperty::TextAlpha:
      if (auto* t = o.GetComponent<UiText>()) t->color.a = v;
      break;
    case AnimProperty::ImageFill:
      if (auto* im = o.GetComponent<UiImage>()) im->fillAmount = v;
      break;
    case AnimProperty::Active:
      // SetActive is called only when the state really changes, not on every frame the track is
      // applied.
      if (o.activeSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
      break;
    case AnimProperty::Custom:
      if (track.custom) track.custom(o, v);
      break;
  }
}

// Maps a state's ever-growing clock to a time inside the clip: 5 s into a 2 s loop reads at 1 s,
// while a non-looping clip stays at 2 s. Negative time is clamped before fmod, which would keep
// the sign.
float ClipTime(const AnimationClip& clip, float t) {
  if (clip.loop && clip.length > 0) return std::fmod(std::max(t, 0.0f), clip.length);
  return std::min(t, clip.length);
}

}  // namespace

// params_ is filled in the order of the controller's parameters, so one index serves both.
// current_ must be -1 before Begin. An unknown default state leaves it there, and nothing plays
// until Play names a valid state.
void Animator::Reset() {
  bound_ = controller.get();
  params_.clear();
  current_ = next_ = -1;
  time_ = nextTime_ = blend_ = blendDuration_ = 0;
  if (!bound_) return;
  for (auto& p : bound_->parameters) params_.push_back(p.defaultValue);
  int start = bound_->defaultState.empty() ? 0 : bound_->StateIndex(bound_->defaultState);
  if (start >= 0 && start < static_cast<int>(bound_->states.size())) Begin(start, 0);
}

void Animator::Awake() {
  Reset();
  Apply();
}

void Animator::Update() {
  const Clock& clock = engine().clock();
  // The animator's speed scales the whole step, blends included; a state's own speed scales only
  // that state's clock.
  Step((unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed);
}

// Rebinding comes first, otherwise the next Step would reset params_ and lose a value set right
// after the controller was swapped. Unknown names are ignored.
void Animator::SetParam(const std::string& name, float v) {
  if (bound_ != controller.get()) Reset();
  if (!bound_) return;
  int i = bound_->ParamIndex(name);
  if (i >= 0) params_[static_cast<size_t>(i)] = v;
}

// Being const, it cannot rebind: after a controller swap it reads 0 until Step, Play or SetParam
// has run.
float Animator::GetParam(const std::string& name) const {
  if (!bound_ || bound_ != controller.get()) return 0;
  int i = bound_->ParamIndex(name);
  return i >= 0 ? params_[static_cast<size_t>(i)] : 0;
}

void Animator::SetTrigger(const std::string& name) { SetParam(name, 1); }
void Animator::ResetTrigger(const std::string& name) { SetParam(name, 0); }

float Animator::Length(int state) const {
  if (!bound_ || state < 0) return 0;
  auto& clip = bound_->states[static_cast<size_t>(state)].clip;
  return clip ? clip->length : 0;
}

// During a blend this still describes the outgoing state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!bound_ || current_ < 0) return info;
  info.name = bound_->states[static_cast<size_t>(current_)].name;
  info.length = Length(current_);
  info.normalizedTime = info.length > 0 ? time_ / info.length : 0;
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!bound_ || next_ < 0) return info;
  info.name = bound_->states[static_cast<size_t>(next_)].name;
  info.length = Length(next_);
  info.normalizedTime = info.length > 0 ? nextTime_ / info.length : 0;
  return info;
}

// Cancels a running blend and writes the pose at once. It bypasses Begin, so no events fire here.
// With a 2 s clip, a normalizedTime of 0.5 starts at 1 s.
void Animator::Play(const std::string& state, float normalizedTime) {
  if (bound_ != controller.get()) Reset();
  if (!bound_) return;
  int i = bound_->StateIndex(state);
  if (i < 0) return;
  next_ = -1;
  current_ = i;
  time_ = normalizedTime * Length(i);
  Apply();
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  int i = bound_->ParamIndex(c.parameter);
  // A condition on an unknown parameter fails in every mode, even IfNot.
  if (i < 0) return false;
  float v = params_[static_cast<size_t>(i)];
  using M = AnimatorController::Condition::Mode;
  switch (c.mode) {
    case M::If: return v != 0;
    case M::IfNot: return v == 0;
    case M::Greater: return v > c.threshold;
    case M::Less: return v < c.threshold;
    case M::Equals: return v == c.threshold;
    case M::NotEqual: return v != c.threshold;
  }
  return false;
}

void Animator::TryTransitions() {
  // A running blend cannot be interrupted; triggers set meanwhile stay set until it ends.
  if (next_ >= 0 || current_ < 0) return;
  const std::string& here = bound_->states[static_cast<size_t>(current_)].name;
  float len = Length(current_);
  // A state without a clip, or with a zero-length one, counts as fully played, so an exit time of
  // 1 passes at once.
  float normalized = len > 0 ? time_ / len : 1;
  // Any-state transitions first, then the current state's, each in authored order.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& t : bound_->transitions) {
      if (pass == 0 ? !t.from.empty() : t.from != here) continue;
      if (pass == 0 && t.to == here) continue;  // an any-state transition does not restart its target
      // With neither a condition nor an exit time, nothing would say when to leave, so such a
      // transition is never taken.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      if (t.hasExitTime && normalized < t.exitTime) continue;
      bool ok = true;
      for (auto& c : t.conditions) ok = ok && Holds(c);
      if (!ok) continue;
      int to = bound_->StateIndex(t.to);
      if (to < 0) continue;
      // Triggers are used up only once the transition is certain, and before Begin, whose events
      // may set them again.
      for (auto& c : t.conditions) {
        int p = bound_->ParamIndex(c.parameter);
        if (p >= 0 && bound_->parameters[static_cast<size_t>(p)].type == AnimatorController::ParamType::Trigger)
          params_[static_cast<size_t>(p)] = 0;
      }
      Begin(to, t.duration);
      return;
    }
}

// Cuts straight to the state when there is no duration or nothing is playing yet, else starts a
// blend. The event range opens at -1 because its start is exclusive: from 0, an event at time 0
// would be missed.
void Animator::Begin(int state, float duration) {
  if (duration <= 0 || current_ < 0) {
    current_ = state;
    time_ = 0;
    next_ = -1;
  } else {
    next_ = state;
    nextTime_ = 0;
    blend_ = 0;
    blendDuration_ = duration;
  }
  FireEvents(state, -1.0f, 0);
}

void Animator::Step(float seconds) {
  if (bound_ != controller.get()) Reset();
  if (!bound_ || current_ < 0) return;
  // Parameters set since the last step take effect now, before time moves on.
  TryTransitions();
  auto stateSpeed = [&](int s) { return bound_->states[static_cast<size_t>(s)].speed; };
  if (next_ >= 0) {
    float prev = nextTime_;
    nextTime_ += seconds * stateSpeed(next_);
    time_ += seconds * stateSpeed(current_);
    // Kept because next_ is cleared below when the blend ends, yet the events must still fire for
    // this state.
    int next = next_;
    blend_ += seconds;
    // The incoming state keeps the time it gathered during the blend, so its clip does not jump at
    // the handover.
    if (blend_ >= blendDuration_) {
      current_ = next_;
      time_ = nextTime_;
      next_ = -1;
    }
    // Only the incoming state's events fire during a blend. They fire after the clocks and indices
    // are updated, so a callback that calls Play is not overwritten here.
    FireEvents(next, prev, nextTime_);
  } else {
    float prev = time_;
    time_ += seconds * stateSpeed(current_);
    FireEvents(current_, prev, time_);
  }
  TryTransitions();  // exit-time transitions reached by this step
  Apply();
}

// The range excludes `from` and includes `to`, so an event on the border of two steps fires in the
// first one only. A step that does not move forward fires nothing.
void Animator::FireEvents(int state, float from, float to) {
  if (!bound_ || state < 0) return;
  auto clip = bound_->states[static_cast<size_t>(state)].clip;
  if (!clip || clip->events.empty() || to <= from) return;
  auto fire = [&](const AnimEvent& e) {
    if (e.callback) e.callback(*gameObject());
    if (!e.method.empty())
      for (auto& c : gameObject()->components())
        if (const MethodTable* m = c->Methods(); m && m->count(e.method)) c->SendMessage(e.method);
  };
  for (const AnimEvent& e : clip->events) {
    if (clip->loop && clip->length > 0) {
      // Fire once for every pass over the event's time within (from, to].
      float first = std::floor((from - e.time) / clip->length) + 1;
      // With length 2 and an event at 0.5, going from 1.9 to 4.6 gives first = 1 and fires for 2.5
      // and 4.5.
      for (float k = first; e.time + k * clip->length <= to; k += 1) fire(e);
    } else if (e.time > from && e.time <= to) {
      fire(e);
    }
  }
}

// Gathers the values of both states before writing, so a target gets the mixed result and never
// the outgoing value first.
void Animator::Apply() {
  if (!bound_ || current_ < 0) return;
  struct Value {
    const AnimTrack* track;
    float value;
  };
  std::vector<Value> values;
  auto collect = [&](int state, float t, float weight) {
    auto clip = bound_->states[static_cast<size_t>(state)].clip;
    if (!clip) return;
    float ct = ClipTime(*clip, t);
    for (const AnimTrack& track : clip->tracks) {
      float v = track.Evaluate(ct);
      Value* same = nullptr;
      for (auto& existing : values)
        if (existing.track->path == track.path && existing.track->property == track.property) same = &existing;
      // Tracks match by path and property. At weight 0.25, a value of 1 blending towards 0 becomes
      // 0.75. A track found only in the incoming clip applies in full from the start.
      if (same && weight < 1) same->value += (v - same->value) * weight;
      else if (same) same->value = v;
      else values.push_back({&track, v});
    }
  };
  collect(current_, time_, 1);
  if (next_ >= 0) collect(next_, nextTime_, blendDuration_ > 0 ? std::min(blend_ / blendDuration_, 1.0f) : 1);
  for (const Value& v : values) {
    Transform* t = v.track->path.empty() ? &transform() : transform().Find(v.track->path);
    if (t) Write(*t->gameObject(), *v.track, v.value);
  }
}

}  // namespace tw
