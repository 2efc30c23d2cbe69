#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A two-state toggle counted in presses (odd = on). The Run toggle is one: it can only stay
/// on during the test run. The stress-colour switch is another, mirrored into the stage
/// controller's `Color`.
class SingleBar : public Behaviour<SingleBar> {
 public:
  // ----- template -----
  bool StartVehicle = false;  ///< this is the vehicle's Run toggle
  bool isColorForce = false;  ///< this is the stress-colour switch

  // ----- run-time state -----
  float Check = 0;            ///< presses since the last reset, a whole number
  Ref<GameObject> Bar;        ///< the indicator shown while on
  bool Active = false;

  /// One press of the toggle's button.
  void Call();

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(Bar); }
  const MethodTable* Methods() const override;
};

}  // namespace tw
