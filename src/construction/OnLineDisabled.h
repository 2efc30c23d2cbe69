#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class CabelComponentChild;

/// A cable's line switch: the building rope while building, the test-run rope (with a
/// segment count for the cable's length) in the test run.
class OnLineDisabled : public Behaviour<OnLineDisabled> {
 public:
  // ----- template references -----
  Ref<GameObject> Bridge;    ///< the cable beam's root
  Ref<GameObject> LineBase;  ///< the building rope (CableComponent + line)
  Ref<GameObject> LineObj1, LineObj2;  ///< the test-run rope's two lines; LineObj1 carries the rope
  Ref<CabelComponentChild> line1;

  // ----- run-time state -----
  Ref<BridgeBeam> change;
  float Panjang = 0;  ///< m, the cable's length at the last Run

  /// Segments of the test-run rope for a cable of length `length` (0: keep the rope's own).
  static int SegmentsFor(float length);

  void InlineOn();
  void InlineOff();

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    v(Bridge);
    v(LineBase);
    v(LineObj1);
    v(LineObj2);
    v(line1);
    v(change);
  }

 private:
  static void ShowLine(const Ref<GameObject>& o, bool on);
};

}  // namespace tw
