#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// The ship probe holder of a non-cable beam. On a hydraulic-span stage it arms, for the
/// test run, a tall thin trigger at the middle of the beam that the ship runs into when
/// the span is not out of its way; elsewhere the probe stays hidden.
/// While building the holder carries its own small 2D box (untagged, so none of the 2D
/// checks — crossings, end areas, node switches — counts it); it leaves the 2D world for
/// the test run and a box of the same size comes back in building.
class MoveTrigger : public Behaviour<MoveTrigger> {
 public:
  static constexpr float kProbeHeight = 10;  ///< m, end to end, centred on the beam
  static constexpr float kProbeRadius = 0.1f;

  // ----- template -----
  Ref<GameObject> Collider3D;  ///< the child carrying the TriggerShip
  Ref<GameObject> Follow;      ///< the beam body the probe stays on

  // ----- run-time state -----
  bool IsHydraulic = false;    ///< the stage has a hydraulic span
  Ref<BridgeSetup> _setup;
  float _sizY = 1, _sizX = 1;  ///< m, the size of its own 2D box, recorded at start
  float _posZ = 0;             ///< m, its local z at start

  void InPlay();
  void InSetup();

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(Collider3D);
    v(Follow);
    v(_setup);
  }

 private:
  void FollowBeam();
  void PlaceProbe();
  void RemoveOwnBox();
  bool armed_ = false;
  bool recorded_ = false;  // the box's size and the local z are taken once, from the template
};

}  // namespace tw
