#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tw {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until, Child };
  Kind kind = Kind::None;
  double seconds = 0;              // duration for GameSeconds / RealSeconds
  std::function<bool()> until;     // for Until
};

/// Waits `seconds` of game time (stops while the time scale is 0).
struct WaitForSeconds {
  double seconds;
};
/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds;
};
/// Resumes after the per-frame calls of the next frame.
struct NextFrame {};
/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {};
/// Resumes after the next physics step.
struct WaitForFixedUpdate {};
/// Resumes on the first frame the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

/// A coroutine run by the engine for a component: `co_await WaitForSeconds{1}` etc.
/// Started with Component::StartCoroutine; stops when its object is deactivated or destroyed.
/// `co_await OtherRoutine()` runs a nested routine to its end first.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;  // nested routine being awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) { return Set(RoutineWait::Kind::GameSeconds, w.seconds); }
    std::suspend_always await_transform(WaitForSecondsRealtime w) { return Set(RoutineWait::Kind::RealSeconds, w.seconds); }
    std::suspend_always await_transform(NextFrame) { return Set(RoutineWait::Kind::NextFrame, 0); }
    std::suspend_always await_transform(WaitForEndOfFrame) { return Set(RoutineWait::Kind::EndOfFrame, 0); }
    std::suspend_always await_transform(WaitForFixedUpdate) { return Set(RoutineWait::Kind::FixedStep, 0); }
    std::suspend_always await_transform(WaitUntil w) {
      wait = RoutineWait{RoutineWait::Kind::Until, 0, std::move(w.condition)};
      return {};
    }
    std::suspend_always await_transform(Routine&& nested);

   private:
    std::suspend_always Set(RoutineWait::Kind k, double s) {
      wait = RoutineWait{k, s, {}};
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
  child = nested.Release();
  wait = RoutineWait{RoutineWait::Kind::Child, 0, {}};
  return {};
}

}  // namespace tw
