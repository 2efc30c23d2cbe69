/*
 * Fades an alpha forward outside a run and back during one. The backward phase is repeated until
 * alpha equals startPos, which arms the next forward fade.
 */
#include "screens/Lerper3.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"

namespace tw {

void Lerper3::Update() {
  bool run = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (!run) {
    runTime = 0;
    if (moving && Phase(startPos, endPos)) moving = false;
    return;
  }
  runTime += engine().clock().deltaTime();
  if (runTime < 1) return;
  moving1 = alpha() != startPos;
  if (!moving1) {
    moving = true;
    return;
  }
  Phase(endPos, startPos);
}

}  // namespace tw
