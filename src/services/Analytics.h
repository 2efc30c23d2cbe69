#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tw {

/// The analytics seam: readiness is asked asynchronously and may be answered on a worker
/// thread, as a real analytics back end would; events are named, with text parameters.
/// `AnalyticsLog` is the back end the game installs; another replaces it behind these calls.
class Analytics : public EngineSystem {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  /// `ready` true, or false with the service's status name. May be called on another thread.
  using ReadinessAnswer = std::function<void(bool ready, const std::string& status)>;

  virtual void CheckReadiness(ReadinessAnswer answer) = 0;
  /// Safe from any thread. `stage` is the stage code the event belongs to.
  virtual void LogEvent(const std::string& name, const std::string& stage, const Params& params = {}) = 0;
};

}  // namespace tw
