#pragma once
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace tw {

/// The engine: scene objects, clock, input, routines, scenes and the plugged-in systems.
///
/// Order of calls (the one place it is written down):
///
///  Creating a component on an active object (AddComponent, Instantiate, activation):
///    Awake -> OnEnable (if enabled). Instantiate copies the whole tree first, then runs
///    Awake/OnEnable object by object, depth first, components in their order.
///    Awake runs once, when the object is first active, even if the component is disabled.
///    Start runs once, before the component's first FixedUpdate/Update/LateUpdate,
///    and only while it is active and enabled.
///
///  One frame (Frame):
///    1. systems BeginFrame (window events), clock, input
///    2. pending Start calls
///    3. zero or more physics steps, each: FixedUpdate of every component ->
///       systems FixedStep (the physics world steps and delivers trigger, collision and
///       joint-break calls) -> routines waiting for the physics step; then systems
///       AfterFixedSteps (interpolated bodies are shown between the last two steps)
///    4. pending Start calls (components created during the steps)
///    5. Update
///    6. routines waiting a frame, game seconds, real seconds or a condition; then due
///       delayed and repeating calls by name
///    7. LateUpdate
///    8. systems Render (GUI systems run the OnGUI pass here)
///    9. routines waiting for the end of the frame
///   10. destroys asked for during the frame: OnDisable (if enabled), OnDestroy (if it
///       was ever awake), children first gone with their parent; then scene loads
///   11. systems EndFrame (present)
///
///  Deactivating an object: OnDisable of its enabled components, and its routines stop.
///  Disabling a component: OnDisable; its routines go on. Calls by name go on while the
///  component is disabled or inactive and stop when it is destroyed.
///  Components are called in creation order within each pass.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Screen& screen() { return screen_; }

  /// Adds a system; the engine owns it. Systems are called in the order added.
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    foundSystems_.clear();
    return raw;
  }
  /// The first system that is a T (null when none). Game code asks for the same few systems
  /// thousands of times a run, so each answer is kept until the list of systems changes.
  template <class T>
  T* GetSystem() const {
    for (const auto& [type, system] : foundSystems_)
      if (type == &typeid(T)) return static_cast<T*>(system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    foundSystems_.emplace_back(&typeid(T), found);
    return found;
  }
  /// Removes and destroys all systems (before the world, so they can let go of components).
  void ClearSystems();

  /// Runs one frame that lasted `realSeconds` of real time.
  void Frame(double realSeconds);
  /// Headless stepping: `frames` frames of `realSeconds` each.
  void RunFrames(int frames, double realSeconds = 1.0 / 60.0);

 private:
  Clock clock_;
  Input input_;
  Screen screen_;
  Scheduler scheduler_;
  World world_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  /// GetSystem's answers (asked type, system or null), cleared whenever systems_ changes.
  mutable std::vector<std::pair<const std::type_info*, void*>> foundSystems_;
};

}  // namespace tw
