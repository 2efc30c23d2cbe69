/*
 * Builds rotations from angles, axes or directions and reads angles back from them. Degrees are
 * used at the interface and radians inside. Euler and EulerAngles must keep the same axis order,
 * or converting back and forth would change the rotation.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <numbers>

namespace tw {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about +y gives y and w of about 0.707. The axis
  // may have any length except zero.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 f = from.Normalized(), t = to.Normalized();
  float d = Vec3::Dot(f, t);
  if (d > 0.999999f) return Identity();
  // Opposite directions leave the cross product near zero, so any perpendicular axis serves for
  // the half turn; the second choice covers f lying along x.
  if (d < -0.999999f) {
    Vec3 axis = Vec3::Cross(Vec3::Right(), f);
    if (axis.LengthSquared() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), f);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(f, t);
  // The sum 1 + d with the cross product gives the half angle without trigonometry: +x to +y makes
  // (0, 0, 1, 1), normalized to 90 degrees about z.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(l > 0)) return Identity();
  float inv = 1.0f / l;
  return Quat{x * inv, y * inv, z * inv, w * inv};
}

Vec3 Quat::EulerAngles() const {
  // Inverse of q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // At a pitch of 90 degrees up or down, y and z turn about the same axis, so z is set to 0 and y
  // takes the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation; the absolute value picks the shorter way, so the result lies
  // in 0 to 180.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace tw
