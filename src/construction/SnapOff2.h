#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class NullFixed;

/// A joint node's switch on its own 2D trigger: counts "SnapOn" contacts while joint points
/// may be touched (AllowSnap), shows `Snap1` and tags its object in use while any is left,
/// else frees the node (hinge mark gone, tagged "NonSnap", point bodies "DetectPoint1" and
/// "DetectPoint"). An anchor part touching it removes it.
class SnapOff2 : public Behaviour<SnapOff2> {
 public:
  // ----- template -----
  Ref<GameObject> Snap1, Kanan, Kiri, SnapBase, RedPoint;

  // ----- run-time state -----
  Ref<NullFixed> NullScript;
  Ref<BridgeSetup> Setup;
  int inTrigger = 0;

  void Trigger();
  void DeleteBaseSnap();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void SetParts(bool on);
};

}  // namespace tw
