#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tw {

/// The analytics seam: readiness is asked asynchronously and answered on a worker thread,
/// as a real analytics back end would; events are named, with text parameters. This one
/// writes each event as one JSON object a line (with the time and the stage code) to
/// analytics.jsonl in the data folder; another back end would replace it behind the same calls.
class Analytics : public EngineSystem {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  /// `ready` true, or false with the service's status name. Called on a worker thread.
  using ReadinessAnswer = std::function<void(bool ready, const std::string& status)>;

  /// Events go to `directory`/analytics.jsonl.
  explicit Analytics(std::string directory);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void CheckReadiness(ReadinessAnswer answer);
  /// Safe from any thread. `stage` is the stage code the event belongs to.
  void LogEvent(const std::string& name, const std::string& stage, const Params& params = {});
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace tw
