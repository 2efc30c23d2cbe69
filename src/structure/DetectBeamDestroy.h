#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On a new beam's end checker: accepts the beam when its end rests in an "AreaSnap" area
/// and not on another beam ("2DTrig"); otherwise throws the beam away with its undo entry.
class DetectBeamDestroy : public Behaviour<DetectBeamDestroy> {
 public:
  bool Area = false;
  bool Delete = false;
  Ref<GameObject> Beam;     ///< the beam object
  Ref<GameObject> BeamObj;  ///< the scaled beam body

  void Excute();
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override {
    v(Beam);
    v(BeamObj);
  }
};

}  // namespace tw
