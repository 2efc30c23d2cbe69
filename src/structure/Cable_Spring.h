#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class HingeController;
class HingeJoint;

/// The link that holds a cable (on its start end body): it pulls, it never pushes. While
/// building its length follows the drawn cable. In the test run it is a pin-jointed rod to
/// the end body once the ends are pulled `kSlack` beyond the drawn length; a push switches
/// it off again (the cable goes slack and carries nothing).
///
/// A rod switched on and off rather than a stiff spring: a spring's pull per step is
/// bounded by the light end bodies it acts on, so a spring cable stretched metres under a
/// loaded deck. And a cable laid slack rather than 1 % short: one that starts taut pushes
/// for a step before it can tell it is pushed.
class Cable_Spring : public Behaviour<Cable_Spring> {
 public:
  static constexpr float kSlack = 0.005f;  ///< m a laid rope gives before it pulls
  // ----- template references -----
  Ref<GameObject> cekcek;  ///< the cable beam (carries BridgeBeam)
  Ref<GameObject> End;     ///< the cable's end body

  // ----- run-time state -----
  float RestLength = 0;  ///< m, the length at which the cable pulls
  bool Taut = false;     ///< the link is on (test run)
  Ref<HingeJoint> Spring;  ///< the link, on this object, while taut
  Ref<BridgeBeam> _beam;
  Ref<HingeController> _startHinge, _endHinge;

  /// Called at Run: from now on the link follows the ends (slack as laid).
  void InPlay();
  /// Called back in building: the link goes.
  void InSetup();
  /// Pull along the cable (N, ≥ 0) in the last step; 0 while slack.
  float Tension() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(cekcek);
    v(End);
    v(Spring);
    v(_beam);
    v(_startHinge);
    v(_endHinge);
  }

 private:
  bool Broken() const;
  float EndDistance() const;
  void Tighten();
  void Loosen();
  bool inPlay_ = false;
};

}  // namespace tw
