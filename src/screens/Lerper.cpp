/*
 * Runs a forward and then a return fade while Finished3 is set and Finished2 is clear. After the
 * return both flags are false, so nothing fades again until MovingOn.
 */
#include "screens/Lerper.h"

#include "screens/AnimControl.h"

namespace tw {

void Lerper::VisitRefs(RefVisitor& v) {
  LerpFade::VisitRefs(v);
  v(anim);
}

const MethodTable* Lerper::Methods() const {
  static const MethodTable table = MakeMethods<Lerper>({{"MovingOn", &Lerper::MovingOn}});
  return &table;
}

void Lerper::MovingOn() {
  moving = true;
  moving1 = false;
  // Drops the time left by an interrupted phase, so the next fade begins at startPos.
  currentTime = 0;
}

void Lerper::Update() {
  if (!anim) return;
  if (anim->Finished2) {
    SetAlpha(0);
    return;
  }
  if (!anim->Finished3) return;
  if (moving) {
    if (Phase(startPos, endPos)) {
      moving = false;
      moving1 = true;
    }
  } else if (moving1 && Phase(endPos, startPos)) {
    moving1 = false;
  }
}

}  // namespace tw
