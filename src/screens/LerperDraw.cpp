/*
 * Fades a panel one way in a run and the other way after it, and switches up to five objects to
 * match.
 */
#include "screens/LerperDraw.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"

namespace tw {

void LerperDraw::VisitRefs(RefVisitor& v) {
  LerpFade::VisitRefs(v);
  for (Ref<GameObject>* r : {&Object1, &Object2, &Object3, &Object4, &Object5}) v(*r);
}

void LerperDraw::Update() {
  bool run = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (run) {
    buildTime = 0;
    if (moving && Phase(startPos, endPos)) {
      moving = false;
      moving1 = true;
      // The return phase starts from endPos, so from here on it rises from 0.
      endPos = 0;
    }
  } else {
    buildTime += engine().clock().deltaTime();
    if (buildTime >= 1 && moving1 && Phase(endPos, startPos)) {
      moving1 = false;
      moving = true;
    }
  }
  // Outside a run the objects show at once, even at alpha 0, before the delayed fade begins.
  bool shown = !(run && alpha() == 0);
  for (GameObject* o : {Object1.get(), Object2.get(), Object3.get(), Object4.get(), Object5.get()})
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace tw
