#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeSetup;
class BridgeBeam;

/// Marks a joint point (a beam end point or a base point of the grid): highlights it under
/// the pointer and forwards joint breaks to the beam that owns it.
class SnapPoint : public Behaviour<SnapPoint> {
 public:
  bool isBase = false;
  bool isBaseTerrain = false;
  Ref<BridgeSetup> bridgeSetupParent;
  Ref<BridgeBeam> bridgeBeamParent;
  Vec3 originalScale{1, 1, 1};
  Color originalColor{};
  Color highlightColor{1, 1, 1, 1};

  void Kill();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerEnter() override { pointerOver_ = true; }
  void OnPointerExit() override;
  void OnJointBreak(float breakForce) override;
  void VisitRefs(RefVisitor& v) override;
  bool pointerOver() const { return pointerOver_; }

 private:
  bool pointerOver_ = false;
};

}  // namespace tw
