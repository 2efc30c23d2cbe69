#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/Analytics.h"

namespace tw {

/// Analytics kept on this machine: each event is one JSON object a line (with the time and
/// the stage code) in analytics.jsonl in the data folder. Readiness is whether that file can
/// be written, answered on a worker thread.
class AnalyticsLog : public Analytics {
 public:
  /// Events go to `directory`/analytics.jsonl.
  explicit AnalyticsLog(std::string directory);
  ~AnalyticsLog() override;
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  void CheckReadiness(ReadinessAnswer answer) override;
  void LogEvent(const std::string& name, const std::string& stage, const Params& params = {}) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace tw
