#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// On a node's left point body: counts the beam end points touching it while building and
/// mirrors whether its weld object is active (values kept for inspection).
class DestroyFixed : public Behaviour<DestroyFixed> {
 public:
  Ref<GameObject> HingeDstry;
  Ref<BridgeSetup> Setup;
  bool Aso = false;
  bool Touch = false;
  int inTrigger = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// Lets the fixed joint on this object go free of its connected body.
  void DeleteConnect();
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
