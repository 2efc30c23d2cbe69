#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/EngineSystem.h"

namespace tw {

/// The remote-configuration seam: values the game's operators switch without a new build
/// ("WarmUp", …). A fetch is asked for and completes later, on the main thread, as a real
/// back end's would; until then, and for a key the back end does not know, a read gives
/// the caller's default. `LocalRemoteConfig` is the one the game installs.
class RemoteConfig : public EngineSystem {
 public:
  /// Called on the main thread when a fetch has completed (`fetched` false: it failed and
  /// the values are as they were).
  using FetchDone = std::function<void(bool fetched)>;

  /// Calls `done` after every completed fetch until `Unsubscribe(id)`; returns the id.
  int Subscribe(FetchDone done);
  void Unsubscribe(int id);
  /// Asks for fresh values; the subscribers hear when they are in.
  virtual void RequestFetch() = 0;

  /// The boolean `key`, or `fallback` when it is not set or not a boolean.
  virtual bool GetBool(const std::string& key, bool fallback) const = 0;
  /// The whole number `key`, or `fallback` when it is not set or not a 32-bit whole number.
  virtual int GetInt(const std::string& key, int fallback) const = 0;

 protected:
  void NotifyFetched(bool fetched);

 private:
  std::map<int, FetchDone> subscribers_;
  int nextId_ = 1;
};

}  // namespace tw
