#include "services/RemoteConfig.h"

#include <vector>

namespace tw {

int RemoteConfig::Subscribe(FetchDone done) {
  int id = nextId_++;
  subscribers_[id] = std::move(done);
  return id;
}

void RemoteConfig::Unsubscribe(int id) { subscribers_.erase(id); }

void RemoteConfig::NotifyFetched(bool fetched) {
  // A subscriber may unsubscribe (or subscribe) while it is told: tell a copy.
  std::vector<FetchDone> told;
  for (auto& [id, done] : subscribers_) told.push_back(done);
  for (auto& done : told) done(fetched);
}

}  // namespace tw
