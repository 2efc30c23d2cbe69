#pragma once
#include "platform/math/Vec3.h"

namespace tw {

/// A unit quaternion. Euler angles are in degrees, applied z, then x, then y
/// (roll, pitch, yaw), the usual convention for a y-up left-to-right world.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  /// Rotation that turns +x onto `dir` about the z axis (in-plane beams).
  static Quat FromToRotation(Vec3 from, Vec3 to);

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  static float Angle(const Quat& a, const Quat& b);
};

}  // namespace tw
