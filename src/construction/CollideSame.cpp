/*
 * Sets off the beam's ExplosionScript when this body hits an object tagged kBeamDestroyCollider.
 * Start looks the script up once through explObj, and if none was found a collision does nothing.
 */
#include "construction/CollideSame.h"

#include "construction/BridgeBeam.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/Tags.h"
#include "structure/ExplosionScript.h"

namespace tw {

void CollideSame::Start() {
  _explode.Reset(explObj ? explObj->GetComponent<ExplosionScript>() : nullptr);
  _beam.Reset(BeamSetup ? BeamSetup->GetComponent<BridgeBeam>() : nullptr);
}

void CollideSame::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(Tags::kBeamDestroyCollider) && _explode) _explode->Explode();
}

}  // namespace tw
