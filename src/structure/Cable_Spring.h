#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class HingeController;
class HingeJoint;

/// The link that holds a cable (on its start end body): it pulls, it never pushes. While
/// building its length follows the drawn cable (0.99 × the length, plus the slack a rope
/// has when laid in place). In the test run it is a pin-jointed rod to the end body while
/// taut; a push switches it off (the cable goes slack and carries nothing) and it comes
/// back once the ends are as far apart as the cable is long.
///
/// A rod switched on and off rather than a stiff spring: a spring's pull per step is
/// bounded by the light end bodies it acts on, so a spring cable stretched metres under a
/// loaded deck.
class Cable_Spring : public Behaviour<Cable_Spring> {
 public:
  static constexpr float kSlack = 0.025f;  ///< m a laid rope gives before it pulls
  // ----- template references -----
  Ref<GameObject> cekcek;  ///< the cable beam (carries BridgeBeam)
  Ref<GameObject> End;     ///< the cable's end body

  // ----- run-time state -----
  float RestLength = 0;  ///< m, the length at which the cable pulls
  bool Taut = false;     ///< the link is on (test run)
  Ref<HingeJoint> Spring;  ///< the link, on this object, while taut
  Ref<BridgeBeam> _beam;
  Ref<HingeController> _startHinge, _endHinge;

  /// Called at Run: the cable starts taut when its ends are at its length.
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
