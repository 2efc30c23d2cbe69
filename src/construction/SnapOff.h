#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class NullFixed;

/// A joint node's switch between free and taken, counted by `Plus` / `Min` (bound to the
/// node's "SnapOn" trigger): while a beam end touches the node its `Snap1` shows; when the
/// last one leaves, the node loses any hinge mark, is tagged free ("NonSnap") with its point
/// bodies ready to be hinged to ("DetectPoint1" right, "DetectPoint" left), and its node
/// component rests until a beam joins it again.
class SnapOff : public Behaviour<SnapOff> {
 public:
  // ----- template -----
  Ref<GameObject> Snap1;          ///< the node's mark of being in use
  Ref<GameObject> Kanan, Kiri;    ///< the node's point bodies
  Ref<GameObject> SnapBase;       ///< the node's root (SnapControl)
  Ref<GameObject> RedPoint;       ///< the hinge marker

  // ----- run-time state -----
  Ref<NullFixed> NullScript;  ///< RedPoint's, looked up at the first frame
  Ref<BridgeSetup> Setup;     ///< looked up at the first frame
  int inTrigger = 0;          ///< beam ends touching the node

  /// Counts up, only while building and joint points may be touched (AllowSnap).
  void Plus();
  /// Counts down, only while building.
  void Min();
  void Trigger();
  /// Tags the node free, or in use while something touches it (no caller in the game).
  void TagChangerOn();
  void TagChangerOff();
  void DeleteBaseSnap();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void SetParts(bool on);
  Routine ShutDownLater();
};

}  // namespace tw
