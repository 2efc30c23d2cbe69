#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeSetup;

/// A node body's (or, with `Anchor`, an anchor body's) point detector: while building, a beam
/// end tagged "DetectPoint" that touches it is hinged to it (a node's left body hands a beam
/// lying right of it to the node's right body `SnapKanan`). At Run a body it hinged to and
/// tagged "Snaptag" is set free; back in building it is pinned where it started.
class PointDetect3D : public Behaviour<PointDetect3D> {
 public:
  // ----- template -----
  Ref<GameObject> SnapKanan;  ///< the node's right body
  float VektorOther = 0;      ///< world x compared with the body's own (template value)
  bool Anchor = false;        ///< an anchor's detector: always hinges to itself, shows Obj1
  Ref<GameObject> Obj1;       ///< shown while touched (anchors)

  // ----- run-time state -----
  bool Check = false, Dis1 = false;
  Ref<BridgeSetup> Setup;
  Vec3 originalPos{};
  float VektorThis = 0;  ///< own world x at the first frame

  /// Frees the own body from kinematic control (no caller in the game).
  void Kinematik();

  void Start() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void VisitRefs(RefVisitor& v) override {
    v(SnapKanan);
    v(Obj1);
    v(Setup);
  }

 private:
  bool Building() const;
};

}  // namespace tw
