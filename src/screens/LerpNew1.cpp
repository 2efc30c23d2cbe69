/*
 * Runs a forward fade while Finished2 is set and the reverse while it is clear, each once per
 * change. A phase cut short holds its alpha and its time until the flag returns.
 */
#include "screens/LerpNew1.h"

#include "screens/AnimControl.h"

namespace tw {

void LerpNew1::VisitRefs(RefVisitor& v) {
  LerpFade::VisitRefs(v);
  v(anim);
}

void LerpNew1::Update() {
  if (!anim) return;
  if (anim->Finished2 && moving) {
    if (Phase(startPos, endPos)) {
      moving = false;
      moving1 = true;
    }
  } else if (!anim->Finished2 && moving1) {
    if (Phase(endPos, startPos)) {
      moving1 = false;
      moving = true;
    }
  }
}

}  // namespace tw
