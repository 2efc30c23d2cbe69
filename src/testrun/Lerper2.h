#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The finish camera move on the stage camera. Enabled with `FinishDisp` set, it frames the
/// finish and opens the finish screen; until the stage screens exist it only holds the
/// request, which the screens read.
class Lerper2 : public Behaviour<Lerper2> {
 public:
  bool FinishDisp = false;  ///< open the finish screen when the move ends
};

}  // namespace tw
