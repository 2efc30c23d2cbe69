#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace tw {

class Component;
class Clock;

/// Runs the components' routines and their delayed and repeating calls by name.
class Scheduler {
 public:
  explicit Scheduler(const Clock* clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  size_t runningCount() const { return routines_.size(); }

  void Invoke(Component* owner, std::string_view method, double delay, double repeat);
  void CancelInvoke(const Component* owner, std::string_view method);  // empty = all
  bool IsInvoking(const Component* owner, std::string_view method) const;

  // ----- driven by the engine -----
  void AfterFixedStep();
  /// After Update: routines waiting a frame or for time, then due calls by name.
  void AfterUpdate();
  void AtEndOfFrame();

 private:
  struct Running {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    int frameStarted;       // frame the current wait began
    double waitStart;       // clock value the current wait began at
    bool stopped = false;
  };
  struct Call {
    Ref<Component> owner;
    std::string method;
    double due;
    double repeat;  // < 0: once
    bool cancelled = false;
  };
  /// Resumes `r` (its innermost nested routine first); false when it has finished.
  bool Resume(Running& r);
  bool Due(Running& r, RoutineWait::Kind phase);
  void ArmWait(Running& r);
  void Step(RoutineWait::Kind phase);
  static Routine::Handle Innermost(Routine::Handle h);
  static void DestroyChain(Routine::Handle h);

  const Clock* clock_;
  std::vector<Running> routines_;
  std::vector<Call> calls_;
  RoutineId nextId_ = 1;
};

}  // namespace tw
