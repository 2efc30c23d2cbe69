#pragma once
// Helpers shared by the engine tests: a component that writes every lifecycle call it
// gets into a shared call list, a system that marks the system phases, and a capture of
// error lines.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tw::test {

/// Ordered list of "id.Call" lines written by probes and systems during a test.
struct CallLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
  /// Position of the first `line`, or -1.
  int IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  /// Lines that start with `prefix` (one probe's calls), in order.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.starts_with(prefix + ".")) out.push_back(l.substr(prefix.size() + 1));
    return out;
  }
  /// Like Of, without the physics-step calls (for tests about frames, not steps).
  std::vector<std::string> FramesOf(const std::string& prefix) const {
    auto out = Of(prefix);
    std::erase(out, std::string("FixedUpdate"));
    return out;
  }
  void Clear() { lines.clear(); }
};

/// A component that records its calls; optional hooks let a test act inside a call.
class Probe : public Behaviour<Probe> {
 public:
  // Settings (copied with templates).
  CallLog* log = nullptr;
  std::string id = "p";
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDestroy;
  // Run-time state.
  int updates = 0;
  int fixedUpdates = 0;

  Probe() = default;
  Probe(CallLog* l, std::string i) : log(l), id(std::move(i)) {}

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", {}); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override {
    ++fixedUpdates;
    Note("FixedUpdate", onFixedUpdate);
  }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", {}); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* call, const std::function<void(Probe&)>& hook) {
    if (log) log->Add(id + "." + call);
    if (hook) hook(*this);
  }
};

/// Marks the system phases of the frame in the call list.
class PhaseMarker : public EngineSystem {
 public:
  explicit PhaseMarker(CallLog* l) : log(l) {}
  CallLog* log;
  void BeginFrame() override { log->Add("sys.BeginFrame"); }
  void FixedStep(float) override { log->Add("sys.FixedStep"); }
  void Render() override { log->Add("sys.Render"); }
  void EndFrame() override { log->Add("sys.EndFrame"); }
};

/// Collects error and info lines while alive; restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      (level == Log::Level::Error ? errors : infos).emplace_back(line);
    });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool HasError(const std::string& part) const {
    return std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(part) != std::string::npos; });
  }
  std::vector<std::string> errors, infos;

 private:
  Log::Sink previous_;
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace tw::test
