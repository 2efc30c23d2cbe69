#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// A joint node's switch on stages without hydraulics (its own 2D trigger): while building,
/// a touching beam end shows the node's 3D look, its in-use mark and its delete object and
/// tags it in use; with none left they hide and the node is free. An anchor part removes it.
class SnapOffNon : public Behaviour<SnapOffNon> {
 public:
  // ----- template -----
  Ref<GameObject> Snap1, Delete, Obj3D;

  // ----- run-time state -----
  Ref<BridgeSetup> Setup;
  int inTrigger = 0;

  void Trigger();
  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override {
    v(Snap1);
    v(Delete);
    v(Obj3D);
    v(Setup);
  }
};

}  // namespace tw
