#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RefVisitor.h"

namespace tw {

/// What a widget does when it fires: code callbacks, and bindings of a target component and
/// one of its methods by name (as authored screens wire buttons to game actions).
/// Bindings are Refs, so a widget copied from a template calls the copy's components;
/// callbacks are copied as they are.
template <class... Args>
class UiEvent {
 public:
  struct Binding {
    Ref<Component> target;
    std::string method;
  };

  void AddListener(std::function<void(Args...)> fn) { callbacks_.push_back(std::move(fn)); }
  /// Calls `method` on `target` through Component::SendMessage each time the event fires.
  void AddBinding(Component* target, std::string method) { bindings_.push_back({Ref<Component>(target), std::move(method)}); }
  void RemoveAllListeners() {
    callbacks_.clear();
    bindings_.clear();
  }
  size_t listenerCount() const { return callbacks_.size() + bindings_.size(); }

  /// Callbacks first, in the order added, then bindings; a destroyed target is skipped.
  void Invoke(Args... args) const {
    auto callbacks = callbacks_;  // a callback may add listeners
    for (auto& fn : callbacks) fn(args...);
    auto bindings = bindings_;
    for (auto& b : bindings)
      if (Component* c = b.target.get()) c->SendMessage(b.method);
  }
  void VisitRefs(RefVisitor& v) {
    for (auto& b : bindings_) v(b.target);
  }

 private:
  std::vector<std::function<void(Args...)>> callbacks_;
  std::vector<Binding> bindings_;
};

}  // namespace tw
