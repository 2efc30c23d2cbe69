#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A joint node of the grid: two point bodies, right (`Kanan`) and left (`Kiri`), welded
/// together unless the node carries the hinge mark; counts the beam ends joined to it.
class SnapControl : public Behaviour<SnapControl> {
 public:
  int Count = 0;
  Ref<GameObject> Snap1;  ///< shown while Count > 0
  Ref<GameObject> Kanan;
  Ref<GameObject> Kiri;
  bool RedOn = false;
  Ref<GameObject> RedObj;  ///< the hinge marker (NullFixed)
  int JumlahKananConnect = 0;
  int JumlahKiriConnect = 0;

  void OnCountPlus();
  void OnCountMin();
  void OnRed();
  void OffRed();
  void CekFixedJoint();
  void Change_Mass(float mass);
  void TriggerOn();
  void TriggerOff();
  void TagChangerOn();
  void TagChangerOff();
  void DeleteBaseSnap();

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(Snap1);
    v(Kanan);
    v(Kiri);
    v(RedObj);
  }
};

}  // namespace tw
