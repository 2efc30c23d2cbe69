#pragma once
#include "platform/engine/GameObject.h"
#include "screens/LerpFade.h"

namespace tw {

/// Fades out in the test run (and stays out: `endPos` becomes 0 at the end) and back in 1 s
/// after building resumes; while its alpha is 0 the objects it names are hidden.
class LerperDraw : public Behaviour<LerperDraw, LerpFade> {
 public:
  Ref<GameObject> Object1, Object2, Object3, Object4, Object5;
  float buildTime = 0;  ///< s of game time since building resumed

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
