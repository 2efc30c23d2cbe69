/*
 * Each frame, moves the mesh to the pose centre reported by the wheel collider and adds up its
 * spin from rpm.
 */
#include "testrun/WheelVisual.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tw {

void WheelVisual::LateUpdate() {
  auto* wheel = gameObject()->GetComponent<WheelCollider>();
  if (!wheel || !look) return;
  Vec3 centre;
  Quat ignored;
  wheel->GetWorldPose(centre, ignored);
  spinDegrees_ += wheel->rpm() * 6.0f * engine().clock().deltaTime();  // rpm → degrees per second
  Transform* vehicle = transform().parent();
  Quat base = vehicle ? vehicle->rotation() : Quat::Identity();
  look->transform().set_position(centre);
  // The pose's own rotation is dropped: the heading comes from the parent, the roll from the
  // running angle.
  look->transform().set_rotation(base * Quat::AngleAxis(-spinDegrees_, Vec3::Forward()));
}

}  // namespace tw
