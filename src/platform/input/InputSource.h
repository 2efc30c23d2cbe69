#pragma once
#include <vector>

#include "platform/input/InputEvent.h"

namespace tw {

/// Something that produces input events: the window (SDL) or a script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events that happened up to `realTime` (seconds since start) / this frame.
  virtual void Poll(double realTime, int frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace tw
