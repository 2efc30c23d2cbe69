#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/log/Log.h"

namespace tw {

/// Logs the force at which a joint on its object broke (a designer's read-out).
class ReportBreak : public Behaviour<ReportBreak> {
 public:
  void OnJointBreak(float breakForce) override { Log::Debug("Breakforce:" + std::to_string(breakForce)); }
};

}  // namespace tw
