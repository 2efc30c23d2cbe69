#pragma once
#include "platform/engine/Component.h"

namespace tw {

class PerspectivePan;

/// On a joint point's look: the further the camera is zoomed in when the point appears,
/// the smaller it is drawn (its local scale loses IncreaseX per metre zoomed in).
class ScalePoint : public Behaviour<ScalePoint> {
 public:
  // ----- template -----
  float IncreaseX = 0.01f;  ///< scale lost per metre zoomed in

  // ----- run-time state -----
  Ref<PerspectivePan> ScaleSource;  ///< the stage camera, looked up at the first frame

  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(ScaleSource); }
};

}  // namespace tw
