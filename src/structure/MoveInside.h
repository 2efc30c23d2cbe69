#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class HydraulicComponent;

/// The inner piston of a ram, seen as a band round the sleeve: in the test run it slides
/// along the sleeve, away from the sleeve's closed end while a normal ram pushes out and
/// toward it while a reversed ram pulls in, and back the other way as the ram returns.
/// The part lives under the sleeve, in the ram's unit space (local y spans the built
/// length); its place at rest is a template matter of its parent.
class MoveInside : public Behaviour<MoveInside> {
 public:
  static constexpr float kRestY = 0.57f;          ///< normal ram: its local y at rest
  static constexpr float kRestYReversed = 0.05f;  ///< reversed ram: its local y at rest
  static constexpr float kFrontZ = 0.42f;         ///< local z: in front of the sleeve's axis

  // ----- template -----
  float Increase = 0.15f;  ///< built lengths per second, the piston's speed along the sleeve

  // ----- run-time state -----
  float TotalY = 0;                ///< built lengths travelled from its place at rest
  Ref<BridgeBeam> suwo;            ///< its ram's beam
  Ref<HydraulicComponent> suwo1;   ///< its ram

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(suwo);
    v(suwo1);
  }

 private:
  void Travel(float dt);
  void Place();
};

}  // namespace tw
