#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace tw {

class World;
class Engine;

/// A scene object: name, tag, layer, activation, a transform in the hierarchy, and components.
/// Created and destroyed only through its World.
class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Engine& engine() const;
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  /// Layer 0..31 (ray masks and collision matrix).
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor, and not a template.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// Part of a template: never updated, never found, never active.
  bool isTemplate() const { return isTemplate_; }

  // ----- components -----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// First component of type T (or derived), including disabled ones; null if none.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>::From(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>::From(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first over this object and its descendants; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Called by Transform after the parent changed: activation follows the new parent.
  void OnParentChanged();

 protected:
  void Renamed() override;

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>::From(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);

  World* world_;
  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool persistent_ = false;  // survives scene loads
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tw
