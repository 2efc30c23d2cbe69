#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/RefVisitor.h"
#include "platform/engine/Routine.h"

namespace tw {

class GameObject;
class Transform;
class Engine;
class Collider;
class Collider2D;
struct Collision;

/// Methods a component offers to be called by name (delayed and repeating calls, UI bindings).
using MethodTable = std::unordered_map<std::string, std::function<void(class Component&)>>;

/// Builds a MethodTable from member-function pointers of `T`.
template <class T>
MethodTable MakeMethods(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
  MethodTable table;
  for (auto& [name, fn] : methods) {
    auto member = fn;
    table.emplace(name, [member](Component& c) { (static_cast<T&>(c).*member)(); });
  }
  return table;
}

/// A behaviour attached to a scene object. The engine calls the virtual hooks below;
/// the order is documented once, in Engine.h.
///
/// A component's fields are its template ("settings") side: they are copied when the
/// template it lives on is instantiated. Derive through `Behaviour<T>` to get that copy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // ----- lifecycle hooks -----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ----- event hooks (delivered by the physics and input layers) -----
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  /// A joint on this object broke; `breakForce` is the load that broke it.
  virtual void OnJointBreak(float breakForce) {}
  /// The primary pointer came over / left this object: a UI element, or a 3D collider seen
  /// through a PhysicsRaycaster on the main camera (delivered to the object and its parents).
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  /// The primary pointer went down on this object's 3D collider, and came up again after a
  /// press that began here (wherever it is now); a click is a press and release on it.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

  // ----- templates -----
  /// A copy with the same field values, not yet attached to any object.
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// Lists every Ref field, so copies of a template point inside the copy.
  virtual void VisitRefs(RefVisitor& visitor) {}

  // ----- calls by name -----
  virtual const MethodTable* Methods() const { return nullptr; }
  /// Calls the named method now; false (and an error line) when there is none.
  bool SendMessage(std::string_view method);
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // ----- routines -----
  /// Runs the routine up to its first wait, then lets the engine resume it.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // ----- engine bookkeeping -----
  enum : std::uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookGUI = 8,
    kHookTriggerStay2D = 16,  // not a pass: the 2D trigger world sends stays only to these
    kHookTriggerStay = 32,    // not a pass: the 3D world delivers stays only to these
    kHookAll = 63,
  };
  std::uint8_t hooks() const { return hooks_; }
  /// The per-frame hooks (and the two trigger stays) this class overrides (Behaviour works it out
  /// from the type); the passes skip the others. An override that calls the base hook still
  /// counts.
  virtual std::uint8_t DeclaredHooks() const { return kHookAll; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  std::uint8_t hooks_ = kHookAll;
  std::uint64_t joinedAt_ = 0;  // the world's change number of its joining the scene
};

namespace detail {
// True when T still has Component's own (empty) hook, i.e. nothing overrides it. An
// override that cannot be named from here (private, overloaded) counts as overridden.
template <class T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsOnGUI = requires {
  { &T::OnGUI } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsOnTriggerStay2D = requires {
  { &T::OnTriggerStay2D } -> std::same_as<void (Component::*)(Collider2D&)>;
};
template <class T>
concept InheritsOnTriggerStay = requires {
  { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>;
};
}  // namespace detail

/// Base for concrete components: supplies Clone() through the copy constructor, and
/// tells the engine which per-frame hooks the class overrides.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::uint8_t DeclaredHooks() const override {
    return static_cast<std::uint8_t>((detail::InheritsFixedUpdate<Derived> ? 0 : Component::kHookFixedUpdate) |
                                     (detail::InheritsUpdate<Derived> ? 0 : Component::kHookUpdate) |
                                     (detail::InheritsLateUpdate<Derived> ? 0 : Component::kHookLateUpdate) |
                                     (detail::InheritsOnGUI<Derived> ? 0 : Component::kHookGUI) |
                                     (detail::InheritsOnTriggerStay2D<Derived> ? 0 : Component::kHookTriggerStay2D) |
                                     (detail::InheritsOnTriggerStay<Derived> ? 0 : Component::kHookTriggerStay));
  }
};

}  // namespace tw
