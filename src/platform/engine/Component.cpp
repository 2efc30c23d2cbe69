/*
 * Passes a component's requests on to its scene object, that object's world and the engine's
 * scheduler. Delayed calls and stopping a routine go through engine(), which dereferences
 * gameObject_, so they need an attached component. SendMessage, set_enabled, isActiveAndEnabled
 * and StartCoroutine check for a missing owner themselves.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace tw {

// Name and enabled flag carry over; the owner and the awoken and started flags keep their
// defaults, so a clone starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::set_enabled(bool on) {
  // A detached component has no world to go through, so the flag is simply stored.
  if (!gameObject_) {
    enabled_ = on;
    return;
  }
  gameObject_->world().SetComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::SendMessage(std::string_view method) {
  const MethodTable* table = Methods();
  if (table) {
    auto it = table->find(std::string(method));
    if (it != table->end()) {
      it->second(*this);
      return true;
    }
  }
  Log::Error("No method '" + std::string(method) + "' to call on '" + (gameObject_ ? gameObject_->name() : "") + "'.");
  return false;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  // The -1 stands where InvokeRepeating passes its period: no repeat.
  engine().scheduler().Invoke(this, method, delaySeconds, -1);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  engine().scheduler().Invoke(this, method, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() { engine().scheduler().CancelInvoke(this, {}); }
void Component::CancelInvoke(std::string_view method) { engine().scheduler().CancelInvoke(this, method); }
bool Component::IsInvoking(std::string_view method) const { return engine().scheduler().IsInvoking(this, method); }

RoutineId Component::StartCoroutine(Routine routine) {
  // Tests the object's activity, not enabled_, so a disabled component on an active object can
  // still start routines. A refused start returns 0.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Routine could not be started because '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
               "' is inactive.");
    return 0;
  }
  return engine().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { engine().scheduler().Stop(id); }
void Component::StopAllCoroutines() { engine().scheduler().StopAll(this); }

}  // namespace tw
