#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "services/RemoteConfig.h"

namespace tw {

/// Remote configuration kept on this machine. A fetch reads the values the game ships
/// (data/remote-config.json) and then, key by key over them, remote-config.json in the
/// player's data folder, so a designer can switch a value on one machine. The fetch
/// completes at the start of the next frame, as a network answer would arrive later. A
/// missing file is no fault (the defaults stand); a broken one is reported once per fetch.
class LocalRemoteConfig : public RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote-config.json";

  /// Reads `shippedPath` and then `localPath` (either may be empty: not read).
  LocalRemoteConfig(std::string shippedPath, std::string localPath);

  void RequestFetch() override { fetchRequested_ = true; }
  bool GetBool(const std::string& key, bool fallback) const override;
  int GetInt(const std::string& key, int fallback) const override;

  void BeginFrame() override;

 private:
  /// Merges the object in `path` into the values; false (with one error line) for a broken file.
  bool ReadFile(const std::string& path, nlohmann::json& values) const;

  std::string shippedPath_, localPath_;
  nlohmann::json values_ = nlohmann::json::object();
  bool fetchRequested_ = false;
};

}  // namespace tw
