#include "construction/SnapPoint.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/Tint.h"
#include "platform/engine/Engine.h"

namespace tw {

void SnapPoint::VisitRefs(RefVisitor& v) {
  v(bridgeSetupParent);
  v(bridgeBeamParent);
}

void SnapPoint::Kill() { gameObject()->world().Destroy(gameObject()); }

void SnapPoint::Awake() {
  originalScale = transform().localScale();
  originalColor = Tint::Get(gameObject());
  highlightColor = Color32{255, 255, 255, 255}.ToColor();
}

void SnapPoint::Start() {
  // Beam placement gives a beam's end points their controller; a base point of the grid
  // takes the stage's, so that it lights up under the pointer while building.
  if (isBase && !bridgeSetupParent) bridgeSetupParent.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
}

void SnapPoint::Update() {
  if (!pointerOver_) return;
  bool baseInSetup = isBase && bridgeSetupParent &&
                     bridgeSetupParent->LevelStage() == BridgeSetup::eLevelStage::SetupStage;
  bool placedEnd = bridgeBeamParent && bridgeBeamParent->BeamState == 1;
  if (baseInSetup || placedEnd) Tint::Set(gameObject(), highlightColor);
}

void SnapPoint::OnPointerExit() {
  pointerOver_ = false;
  if (!isBase) return;  // a placed beam's end keeps its highlight
  transform().set_localScale(originalScale);
  Tint::Set(gameObject(), originalColor);
}

void SnapPoint::OnJointBreak(float) {
  if (bridgeBeamParent) bridgeBeamParent->Break();
}

}  // namespace tw
