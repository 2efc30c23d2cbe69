#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On a new beam's crossing checker: throws the beam away when it lies across another beam.
class CrossBeamDestroy : public Behaviour<CrossBeamDestroy> {
 public:
  bool Delete = false;
  Ref<GameObject> Beam;
  Ref<GameObject> BeamObj;
  Ref<GameObject> Beam2D;  ///< the beam's own 2D body, live once the beam is accepted
  Ref<GameObject> End2D;   ///< the end checker (its DetectBeamDestroy)

  void Excute();
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override {
    v(Beam);
    v(BeamObj);
    v(Beam2D);
    v(End2D);
  }
};

}  // namespace tw
