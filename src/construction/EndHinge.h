#pragma once
#include "platform/engine/Object.h"

namespace tw {

class GameObject;
class HingeJoint;

/// The own hinge of a trigger-driven beam end (PointDetect3DNon, PointDetectSnap3D): kept
/// by reference, since the end body may carry the end checker's hinge too.
struct EndHinge {
  static constexpr float kOnAnchor = 10000;  ///< N, break force of an end resting on an anchor

  Ref<HingeJoint> joint;

  /// A new unbreakable hinge on `body` (about z, the building plane's normal).
  void Add(GameObject& body, bool spring);
  /// The hinge unless it is gone or going.
  HingeJoint* get() const;
  /// Hinges the end to `other`'s body, about z through the end's centre.
  void ConnectTo(GameObject& other);
  /// Break force and torque.
  void SetBreak(float force);
  /// The test run's break force: kOnAnchor on an anchor, else `target`.
  void Play(bool onAnchor, float target) { SetBreak(onAnchor ? kOnAnchor : target); }
};

}  // namespace tw
