/*
 * Saves a pose and writes it back to both transform and body, so that the two agree after a reset.
 */
#include "structure/ResetPhysics.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

void ResetPhysics::UpdatePosition() {
  position = transform().position();
  rotation = transform().rotation();
}

void ResetPhysics::Reset() {
  transform().set_position(position);
  transform().set_rotation(rotation);
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->Teleport(position, rotation);
}

}  // namespace tw
