#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class PerspectivePan;

/// Frees the camera's pan and zoom when the hint view closes.
class ExitHint : public Behaviour<ExitHint> {
 public:
  // ----- run-time state -----
  Ref<GameObject> camera;    ///< "Main Camera", found 0.5 s after start
  Ref<PerspectivePan> pan;   ///< its pan and zoom

  void OffCam();

  void Start() override { Invoke("FindCamera", 0.5f); }
  void FindCamera();
  void VisitRefs(RefVisitor& v) override {
    v(camera);
    v(pan);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
