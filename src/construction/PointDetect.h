#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// A node's or anchor's 2D marker: `Obj1` shows while it touches a point tagged
/// "DetectPoint" during building.
class PointDetect : public Behaviour<PointDetect> {
 public:
  // ----- template -----
  Ref<GameObject> Obj1;

  // ----- run-time state -----
  bool Check = false;
  Ref<BridgeSetup> Setup;

  void Start() override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override {
    v(Obj1);
    v(Setup);
  }

 private:
  bool Building() const;
};

}  // namespace tw
