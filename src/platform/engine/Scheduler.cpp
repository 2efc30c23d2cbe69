/*
 * Drives coroutines and calls by name from three points of the engine's frame: after a physics
 * step, after Update and at the end of the frame. Start runs a routine to its first wait, ArmWait
 * notes when that wait began, and Step later asks Due whether to resume it. Stopping or cancelling
 * only sets a flag; the entries are erased at the end of a pass, so the loops can go by index
 * while user code starts or stops others.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace tw {

Scheduler::~Scheduler() {
  for (auto& r : routines_) DestroyChain(r.handle);
}

Routine::Handle Scheduler::Innermost(Routine::Handle h) {
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

// Goes from the innermost routine outwards, because a promise holds its child as a bare handle
// that nothing else destroys.
void Scheduler::DestroyChain(Routine::Handle h) {
  if (!h) return;
  DestroyChain(h.promise().child);
  h.promise().child = {};
  h.destroy();
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid() || !owner) return 0;
  Running r{nextId_++, Ref<Component>(owner), routine.Release(), 0, 0};
  // Runs at once up to its first wait, as a started routine does.
  if (!Resume(r)) {
    DestroyChain(r.handle);
    return r.id;
  }
  routines_.push_back(std::move(r));
  return routines_.back().id;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner.get() == owner) r.stopped = true;
}

bool Scheduler::Resume(Running& r) {
  // Resume the innermost nested routine; when it ends, pop it and resume its parent at once.
  for (;;) {
    Routine::Handle inner = Innermost(r.handle);
    inner.resume();
    // An exception in a nested routine ends the whole chain: it is not passed on to the awaiting
    // parent.
    if (inner.promise().error) {
      Log::Error("Routine failed with an exception; it is stopped.");
      return false;
    }
    if (!inner.done()) {
      if (inner.promise().wait.kind == RoutineWait::Kind::Child) continue;  // a new nested routine: run it now
      ArmWait(r);
      return true;
    }
    // The outermost routine is finished but its frame still exists; the caller destroys it.
    if (inner == r.handle) return false;
    // Pop the finished child from its parent.
    Routine::Handle parent = r.handle;
    while (parent.promise().child != inner) parent = parent.promise().child;
    inner.destroy();
    parent.promise().child = {};
    parent.promise().wait = {};
  }
}

void Scheduler::ArmWait(Running& r) {
  Routine::Handle inner = Innermost(r.handle);
  const RoutineWait& w = inner.promise().wait;
  // Armed between frames, the wait belongs to the frame that just ended, so the very
  // next frame resumes it.
  r.frameStarted = clock_->inFrame() ? clock_->frameCount() : clock_->frameCount() - 1;
  // Due must measure the wait on the same clock that is read here.
  r.waitStart = w.kind == RoutineWait::Kind::RealSeconds ? clock_->realtimeSinceStartup() : clock_->time();
}

bool Scheduler::Due(Running& r, RoutineWait::Kind phase) {
  const RoutineWait& w = Innermost(r.handle).promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      // A wait begun in frame 10 is due from frame 11 on.
      return phase == RoutineWait::Kind::NextFrame && clock_->frameCount() > r.frameStarted;
    case RoutineWait::Kind::GameSeconds:
      // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, which
      // would otherwise make a one-second wait a frame late.
      return phase == RoutineWait::Kind::NextFrame && clock_->time() - r.waitStart >= w.seconds - 1e-9;
    case RoutineWait::Kind::RealSeconds:
      return phase == RoutineWait::Kind::NextFrame && clock_->realtimeSinceStartup() - r.waitStart >= w.seconds - 1e-9;
    case RoutineWait::Kind::Until:
      return phase == RoutineWait::Kind::NextFrame && (!w.until || w.until());
    case RoutineWait::Kind::EndOfFrame:
      return phase == RoutineWait::Kind::EndOfFrame;
    case RoutineWait::Kind::FixedStep:
      return phase == RoutineWait::Kind::FixedStep;
    default:
      return phase == RoutineWait::Kind::NextFrame;
  }
}

void Scheduler::Step(RoutineWait::Kind phase) {
  // Routines started during this pass are appended and wait for a later pass.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    if (r.stopped) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
      // An inactive object ends its routines for good; activating it again does not bring them
      // back. A disabled component on an active object keeps its routines running.
      r.stopped = true;
      continue;
    }
    if (!Due(r, phase)) continue;
    Running copy = r;  // Resume may append to routines_, moving r
    bool alive = Resume(copy);
    // Only the wait fields are copied back, so a Stop made while the routine ran is kept in
    // `stopped`.
    Running& again = routines_[i];
    again.frameStarted = copy.frameStarted;
    again.waitStart = copy.waitStart;
    if (!alive) again.stopped = true;
  }
  for (auto& r : routines_)
    if (r.stopped) DestroyChain(std::exchange(r.handle, {}));
  std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::AfterFixedStep() { Step(RoutineWait::Kind::FixedStep); }

void Scheduler::AfterUpdate() {
  Step(RoutineWait::Kind::NextFrame);
  // Calls by name: due by game time; they go on while their component is disabled.
  size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled) continue;
    Component* owner = calls_[i].owner.get();
    if (!owner) {
      calls_[i].cancelled = true;
      continue;
    }
    if (clock_->time() + 1e-9 < calls_[i].due) continue;
    // Copied because the called method may add calls, which can move calls_ and its strings.
    std::string method = calls_[i].method;
    // The next time counts from the due time, not from now: a call due at 1.0 with repeat 0.5 that
    // runs at 1.02 is next due at 1.5. The minimum step keeps a repeat of 0 moving forward. A
    // single call is marked cancelled before it runs, so IsInvoking no longer reports it from
    // inside the method.
    if (calls_[i].repeat >= 0)
      calls_[i].due += std::max(calls_[i].repeat, 1e-4);
    else
      calls_[i].cancelled = true;
    owner->SendMessage(method);
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Scheduler::AtEndOfFrame() { Step(RoutineWait::Kind::EndOfFrame); }

void Scheduler::Invoke(Component* owner, std::string_view method, double delay, double repeat) {
  // A negative delay counts as 0. The method does not run here but in a pass of AfterUpdate.
  calls_.push_back(Call{Ref<Component>(owner), std::string(method), clock_->time() + std::max(delay, 0.0), repeat});
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.owner.get() == owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner.get() == owner && (method.empty() || c.method == method);
  });
}

}  // namespace tw
