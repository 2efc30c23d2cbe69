/*
 * Makes, connects and sets the strength of one hinge held by reference. Add must come first, since
 * the other calls do nothing without a live hinge.
 */
#include "construction/EndHinge.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

void EndHinge::Add(GameObject& body, bool spring) {
  joint.Reset(body.AddComponent<HingeJoint>());
  joint->set_axis({0, 0, 1});
  joint->set_useSpring(spring);
  SetBreak(Joint::kInfinity);
}

HingeJoint* EndHinge::get() const {
  HingeJoint* h = joint.get();
  // A hinge already marked for destruction counts as gone, so nobody connects or strengthens it.
  return h && !h->destroy_pending() ? h : nullptr;
}

void EndHinge::ConnectTo(GameObject& other) {
  HingeJoint* h = get();
  if (!h) return;
  h->set_axis({0, 0, 1});
  h->set_anchor({0, 0, 0});
  h->set_connectedBody(other.GetComponent<Rigidbody>());
}

void EndHinge::SetBreak(float force) {
  if (HingeJoint* h = get()) {
    h->set_breakForce(force);
    h->set_breakTorque(force);
  }
}

}  // namespace tw
