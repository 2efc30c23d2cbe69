/*
 * Hands changes of tag, name, activation, parent and components on to the owning World; a layer
 * change is stored without telling it.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace tw {

// Writes name_ directly, because set_name would also call Renamed and report a name change to the
// world.
GameObject::GameObject(World* world, std::string name) : world_(world), transform_(this) { name_ = std::move(name); }

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::set_tag(std::string t) {
  tag_ = std::move(t);
  world_->NoteTagChange();
}

void GameObject::Renamed() { world_->NoteNameChange(); }

void GameObject::set_layer(int layer) {
  // A rejected value such as 32 leaves the previous layer in place.
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31 on '" + name_ + "'.");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) { world_->SetActive(this, active); }

void GameObject::Attach(std::unique_ptr<Component> c) { world_->AttachComponent(this, std::move(c)); }

void GameObject::OnParentChanged() { world_->RefreshActivation(this); }

}  // namespace tw
