#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On the building screen's button hub: where its Hint handler finds the hint-authoring
/// object (the one carrying `MoveParents`).
class Go_HintPrefab : public Behaviour<Go_HintPrefab> {
 public:
  // ----- template -----
  Ref<GameObject> HintPrefabs_Obj;

  void VisitRefs(RefVisitor& v) override { v(HintPrefabs_Obj); }
};

}  // namespace tw
