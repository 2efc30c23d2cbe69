#pragma once
#include <memory>
#include <string>

namespace tw {

class Object;

namespace detail {
/// Shared between an object and every Ref to it; cleared when the object dies,
/// so a Ref to a destroyed object reads as empty instead of dangling.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

/// Base of everything the scene owns (objects and components): a name and a liveness token.
class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
  Object(const Object& other) : name_(other.name_), life_(std::make_shared<detail::Life>(detail::Life{this})) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->object = nullptr; }

  const std::string& name() const { return name_; }
  void set_name(std::string n) {
    name_ = std::move(n);
    Renamed();
  }

  /// True once Destroy has been asked for; the object still exists until the end of the frame.
  bool destroy_pending() const { return destroyPending_; }

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  /// After set_name (a scene object tells its world, whose name finds keep lists).
  virtual void Renamed() {}
  std::string name_;

 private:
  friend class World;
  bool destroyPending_ = false;
  std::shared_ptr<detail::Life> life_;
};

/// A weak reference to an object or component: reads as null once the target is destroyed.
/// Refs inside a template are redirected into the copy when the template is instantiated.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }

  T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  void Reset(T* target = nullptr) { life_ = target ? static_cast<const Object*>(target)->life() : nullptr; }

  /// Raw access for the template copier.
  Object* object() const { return life_ ? life_->object : nullptr; }
  /// Re-points at `target`, which must be a T (the template copier maps each target to
  /// its copy of the same class). Needs no complete T, so Ref fields of forward-declared
  /// types can be listed in VisitRefs.
  void ResetObject(Object* target) { life_ = target ? target->life() : nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
};

}  // namespace tw
