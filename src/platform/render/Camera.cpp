/*
 * Converts between pixels and world space for a perspective view. The conversions share one middle
 * step: coordinates from -1 to 1 across the screen, scaled by the tangent of half the vertical
 * field of view, and horizontally by the aspect ratio too.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"

namespace tw {
namespace {
// Dividing by 360 halves the angle and turns it into radians at once: 60 gives tan(30°), about
// 0.577.
float TanHalfFov(float fovDeg) { return std::tan(fovDeg * std::numbers::pi_v<float> / 360.0f); }
}  // namespace

Camera* Camera::main(Engine& engine) {
  for (GameObject* o : engine.world().FindGameObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

float Camera::aspect() const {
  const Screen& s = engine().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  const Screen& s = engine().screen();
  float nx = 2.0f * p.x / static_cast<float>(s.width) - 1.0f;
  float ny = 2.0f * p.y / static_cast<float>(s.height) - 1.0f;
  float t = TanHalfFov(fieldOfView);
  Vec3 local{nx * t * aspect(), ny * t, 1.0f};
  const Transform& tr = transform();
  Vec3 dir = tr.TransformDirection(local).Normalized();
  // Starts the ray on the near plane, not at a fixed distance: 60° off the axis the dot product is
  // 0.5, so the origin moves twice nearClipPlane.
  return Ray{tr.position() + dir * (nearClipPlane / Vec3::Dot(dir, tr.forward())), dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = engine().screen();
  Vec3 local = transform().InverseTransformDirection(world - transform().position());
  float t = TanHalfFov(fieldOfView);
  // A point in the camera's own plane would divide by zero. Points behind the camera still get
  // through, with a negative z.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * t * aspect());
  float ny = local.y / (local.z * t);
  return {(nx + 1) * 0.5f * static_cast<float>(s.width), (ny + 1) * 0.5f * static_cast<float>(s.height), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
  const Screen& s = engine().screen();
  float nx = 2.0f * p.x / static_cast<float>(s.width) - 1.0f;
  float ny = 2.0f * p.y / static_cast<float>(s.height) - 1.0f;
  float t = TanHalfFov(fieldOfView);
  Vec3 local{nx * t * aspect() * p.z, ny * t * p.z, p.z};
  return transform().TransformPoint(local);
}

}  // namespace tw
