/*
 * Records an object's local pose, active switch and component enabled flags on construction, and
 * writes them back on Execute. It must therefore be constructed before the change it is to undo.
 */
#include "editing/Undo/ObjectStateCommand.h"

#include <typeinfo>

#include "platform/engine/Component.h"

namespace tw {

ComponentInfo ComponentInfo::Of(const Component& c) { return {typeid(c).name(), c.enabled()}; }

ObjectStateCommand::ObjectStateCommand(GameObject* receiver) : receiver_(receiver) {
  if (!receiver) return;
  // Keyed by component address, so Execute matches the very same component instances, not others
  // of the same type.
  for (auto& c : receiver->components()) allComponents_[c.get()] = ComponentInfo::Of(*c);
  Transform& t = receiver->transform();
  localPosition_ = t.localPosition();
  localRotation_ = t.localRotation();
  localScale_ = t.localScale();
  active_ = receiver->activeSelf();
}

std::string ObjectStateCommand::CommandDescription() const {
  return "记录物体 " + (receiver_ ? receiver_->name() : std::string()) + " 的状态";
}

void ObjectStateCommand::Execute() {
  GameObject* o = receiver_.get();
  // An object destroyed since the snapshot leaves nothing to restore.
  if (!o) return;
  Transform& t = o->transform();
  t.set_localPosition(localPosition_);
  t.set_localRotation(localRotation_);
  t.set_localScale(localScale_);
  o->SetActive(active_);
  for (auto& c : o->components()) {
    auto it = allComponents_.find(c.get());
    if (it == allComponents_.end()) {
      t.set_localPosition({10, 10, 10});
      continue;
    }
    c->set_enabled(it->second.enabled);
  }
}

}  // namespace tw
