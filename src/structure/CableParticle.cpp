#include "structure/CableParticle.h"

#include <limits>

namespace tw {

void CableParticle::Bind(Transform* to) {
  _boundTo.Reset(to ? to->gameObject() : nullptr);
  _boundRigid.Reset(to ? to->gameObject()->GetComponent<Rigidbody>() : nullptr);
  bound_ = to != nullptr;
  if (to) _position = _oldPosition = to->position();
}

void CableParticle::Step(Vec3 gravityStep, float h) {
  if (!bound_) {
    Vec3 next = _position + (_position - _oldPosition) + gravityStep;
    _oldPosition = _position;
    _position = next;
    return;
  }
  _oldPosition = _position;
  if (!_boundTo) return;  // its object is gone: the point stays where it was last
  Rigidbody* body = _boundRigid.get();
  if (!body || body->isKinematic()) {
    _position = _boundTo->transform().position();
    return;
  }
  // A body shown between steps is half a step behind: predict half as far.
  float lead = body->interpolation() == RigidbodyInterpolation::Interpolate ? h * 0.5f : h;
  _position = body->transform().position() + body->velocity() * lead;
}

void CableParticle::Constrain(CableParticle& a, CableParticle& b, float rest) {
  Vec3 d = b._position - a._position;
  float n = d.Length();
  if (n < std::numeric_limits<float>::denorm_min()) return;  // coinciding points stay
  Vec3 pull = d * ((n - rest) / n);
  bool aFree = a.IsFree(), bFree = b.IsFree();
  if (aFree && bFree) {
    a._position += pull * 0.5f;
    b._position -= pull * 0.5f;
  } else if (aFree) {
    a._position += pull;
  } else if (bFree) {
    b._position -= pull;
  }
}

}  // namespace tw
