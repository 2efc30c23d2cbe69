/*
 * Serves settings from two JSON files in place of a remote fetch. A requested fetch runs at the
 * next BeginFrame, which reads the shipped file, lays the local one over it, and then notifies.
 * Until then the getters answer from the previous values.
 */
#include "services/LocalRemoteConfig.h"

#include <filesystem>
#include <limits>

#include "platform/log/Log.h"
#include "shared/TextFile.h"

namespace tw {

LocalRemoteConfig::LocalRemoteConfig(std::string shippedPath, std::string localPath)
    : shippedPath_(std::move(shippedPath)), localPath_(std::move(localPath)) {}

void LocalRemoteConfig::BeginFrame() {
  if (!fetchRequested_) return;
  // Cleared before notifying, so a request made during the notification is kept for the next
  // frame.
  fetchRequested_ = false;
  nlohmann::json values = nlohmann::json::object();
  bool fetched = ReadFile(shippedPath_, values);
  // ReadFile stands first in the && so the local file is read even when the shipped one failed.
  fetched = ReadFile(localPath_, values) && fetched;
  values_ = std::move(values);
  NotifyFetched(fetched);
}

bool LocalRemoteConfig::ReadFile(const std::string& path, nlohmann::json& values) const {
  std::error_code ec;
  // A missing file is no failure; it just adds no values.
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  std::string error;
  auto text = ReadTextFile(path, error, 64 * 1024);
  nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || root.is_discarded() || !root.is_object()) {
    Log::Error((text ? path + ": is not a JSON object" : error) + "; its remote settings are not used.");
    return false;
  }
  // Overrides whole top-level keys; nested objects are replaced, not merged.
  for (auto& [key, value] : root.items()) values[key] = value;
  return true;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int LocalRemoteConfig::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  auto v = it->get<long long>();
  // A value outside int's range, such as 3000000000, gives the fallback instead of being cut down.
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : fallback;
}

}  // namespace tw
