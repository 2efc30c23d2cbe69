#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"

namespace tw {

class Rigidbody;
class PhysicsWorld;
struct ShapeImpl;

/// Base of the 3D colliders. A collider belongs to the nearest Rigidbody on its object or
/// an ancestor, else it is static. Disabling it (or its object) removes it from the world
/// and ends its trigger contacts with exit calls.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool on);
  /// The body this collider moves with; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  ShapeImpl* impl() const { return impl_; }  ///< physics layer only
  /// Called by subclasses after a size change so the shape is rebuilt.
  void ShapeChanged();

 protected:
  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  PhysicsWorld* world_ = nullptr;
  ShapeImpl* impl_ = nullptr;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vec3 center() const { return center_; }  ///< local offset, m
  void set_center(Vec3 c) { center_ = c; ShapeChanged(); }
  Vec3 size() const { return size_; }      ///< full extents, m
  void set_size(Vec3 s) { size_ = s; ShapeChanged(); }

 private:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; ShapeChanged(); }

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
};

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
 public:
  Vec3 center() const { return center_; }
  void set_center(Vec3 c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; ShapeChanged(); }
  float height() const { return height_; }  ///< end to end, including the caps
  void set_height(float h) { height_ = h; ShapeChanged(); }
  int direction() const { return direction_; }  ///< 0 = x, 1 = y, 2 = z
  void set_direction(int d) { direction_ = d; ShapeChanged(); }

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// A static triangle mesh (terrain). Triangles index into vertices, three at a time.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
 public:
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
  }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace tw
