/*
 * Appends events to a JSON-lines file and checks on a worker thread whether that file can be
 * opened. LogEvent writes on the caller's thread; mutex_ guards both the writes and the worker
 * list. Workers are joined at the next check or in the destructor.
 */
#include "services/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tw {
namespace {

std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string directory) : path_((std::filesystem::path(directory) / "analytics.jsonl").string()) {}

AnalyticsLog::~AnalyticsLog() {
  // Destroying a std::thread that is still joinable would end the program.
  for (auto& w : workers_) w.join();
}

void AnalyticsLog::CheckReadiness(ReadinessAnswer answer) {
  // The last check ended long ago (it opens a file): join it, so threads never pile up.
  std::vector<std::thread> finished;
  {
    // The list is swapped out under the lock but joined after it is released: an answer still
    // running may call LogEvent, which needs the same mutex.
    std::lock_guard lock(mutex_);
    finished.swap(workers_);
  }
  for (auto& w : finished) w.join();
  std::lock_guard lock(mutex_);
  workers_.emplace_back([path = path_, answer = std::move(answer)] {
    // Append mode creates a missing file and keeps existing lines.
    std::ofstream probe(path, std::ios::app);
    if (probe)
      answer(true, "Ready");
    else
      answer(false, "FileNotWritable");
  });
}

void AnalyticsLog::LogEvent(const std::string& name, const std::string& stage, const Params& params) {
  nlohmann::json line{{"time", UtcNow()}, {"event", name}, {"stage", stage}};
  for (const auto& [key, value] : params) line["params"][key] = value;
  std::lock_guard lock(mutex_);
  std::ofstream out(path_, std::ios::app);
  out << line.dump() << '\n';
}

}  // namespace tw
