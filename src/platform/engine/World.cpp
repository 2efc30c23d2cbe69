/*
 * Owns the scene objects and runs their life cycle: creation, copying, activation, destruction,
 * searches and the per-frame calls. Enlist enters a component in the component list, the change
 * log and the hook lists; Activate wakes it and queues its Start; ShutDownComponent reverses this,
 * leaving null entries that CompactComponents erases outside a pass. Cached results are checked
 * against counters, so code that changes names, tags, activation or the component lists has to
 * move the matching counter, or searches and passes work from stale lists.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tw {
namespace {

/// Maps objects and components of a template to their copies.
class CopyMap : public RefVisitor {
 public:
  explicit CopyMap(std::unordered_map<const Object*, Object*>& m) : map(m) {}
  std::unordered_map<const Object*, Object*>& map;
  // A reference that leads outside the copied tree has no pair and stays as it is, so the copy
  // shares that object with the original.
  Object* Map(Object* original) override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

// Scene changes kept for the type lists to catch up on (16 bytes each).
constexpr size_t kMaxSceneChanges = 16384;

// Lists the object itself first and each parent before its children.
void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform().children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

World::World(Engine* engine) : engine_(engine) {}

World::~World() { DestroyAll(); }

// ----- creation -----

GameObject* World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  ++objectsGeneration_;
  ++hierarchyChanges_;
  GameObject* o = objects_.back().get();
  if (parent) {
    // An object made under a template belongs to the template, which keeps it inactive and its
    // components out of the world's lists.
    o->isTemplate_ = parent->gameObject()->isTemplate_;
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  }
  // The parent has to be linked by now, since the activation is worked out from the parent's.
  RefreshActivation(o);
  return o;
}

GameObject* World::CreateTemplate(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  ++objectsGeneration_;
  GameObject* o = objects_.back().get();
  o->isTemplate_ = true;
  return o;
}

// Copies one object with its components, then its children, and records each original with its
// copy in `map`. References still lead to the originals afterwards, and no callback of the
// component life cycle has run; InstantiateImpl does both once the tree is complete.
void World::CopyTree(const GameObject& src, Transform* parent, std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& copies) {
  objects_.push_back(std::make_unique<GameObject>(this, src.name()));
  ++objectsGeneration_;
  ++hierarchyChanges_;
  GameObject* o = objects_.back().get();
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  // A copy made under a template is part of that template (templates can nest).
  o->isTemplate_ = parent && parent->gameObject()->isTemplate_;
  Transform& t = o->transform_;
  // Written directly, without the pose clock or edit tracking: the transform is new, so no world
  // pose has been kept for it yet.
  t.localPosition_ = src.transform_.localPosition_;
  t.localRotation_ = src.transform_.localRotation_;
  t.localScale_ = src.transform_.localScale_;
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
  }
  map[&src] = o;
  copies.push_back(o);
  for (auto& c : src.components_) {
    std::unique_ptr<Component> clone = c->Clone();
    clone->gameObject_ = o;
    // Must come before Enlist, which picks the hook lists from these bits.
    clone->hooks_ = clone->DeclaredHooks();
    map[c.get()] = clone.get();
    if (!o->isTemplate_) Enlist(clone.get());
    o->components_.push_back(std::move(clone));
  }
  for (Transform* child : src.transform_.children_) CopyTree(*child->gameObject(), &t, map, copies);
}

// The order matters: copy the whole tree, redirect the references, set the pose, and activate
// last. Awake and OnEnable then see a complete tree with its own references at its final place.
GameObject* World::InstantiateImpl(const GameObject& original, Transform* parent, bool keepName, const Vec3* position,
                                   const Quat* rotation) {
  std::unordered_map<const Object*, Object*> pairs;
  std::vector<GameObject*> copies;
  CopyTree(original, parent, pairs, copies);
  CopyMap map(pairs);
  GameObject* root = copies.front();
  if (!keepName) {
    root->name_ += "(Clone)";
    ++objectsGeneration_;  // renamed after CopyTree listed it
  }
  // Waits until all copies exist, because a component may refer to an object that CopyTree reaches
  // later.
  for (GameObject* o : copies)
    for (auto& c : o->components_) c->VisitRefs(map);
  // This is a world position, also when the copy has a parent.
  if (position) root->transform_.set_position(*position);
  if (rotation) root->transform_.set_rotation(*rotation);
  RefreshActivation(root);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool keepName) {
  return InstantiateImpl(original, parent, keepName, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  return InstantiateImpl(original, parent, false, &position, &rotation);
}

// On an active owner, Awake and a possible OnEnable run before this returns, while Start waits for
// RunPendingStarts. In a template the component is only stored; it is the copies that get
// enlisted.
void World::AttachComponent(GameObject* owner, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = owner;
  raw->hooks_ = raw->DeclaredHooks();
  owner->components_.push_back(std::move(c));
  if (owner->isTemplate_) return;
  Enlist(raw);
  if (owner->activeInHierarchy_) Activate(raw);
}

void World::Enlist(Component* c) {
  components_.push_back(c);
  // Has to run before joinedAt_ is worked out, as it may empty the log. With a base of 0 and 16384
  // entries, the base becomes 16384 and this join gets position 16384, which is index 0 of the
  // emptied log.
  MakeRoomForChange();
  c->joinedAt_ = changesBase_ + changes_.size();
  changes_.push_back({c, true});
  for (int i = 0; i < 4; ++i)
    if (c->hooks_ & (1 << i)) hookLists_[i].push_back(c);
  ++dispatchRevision_;
}

// ----- activation -----

void World::Activate(Component* c) {
  // Awake runs once, even for a disabled component. The flag is set before the call, so an Awake
  // that leads back here does not run a second time.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested after Awake, which may have disabled the component, deactivated its object or asked for
  // its destruction.
  if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy_ && !c->destroy_pending()) {
    c->onEnableCalled_ = true;
    ++dispatchRevision_;
    c->OnEnable();
    // A component switched off and on again before its Start is queued twice; RunPendingStarts
    // skips the second entry because started_ is set by then.
    if (!c->started_) pendingStart_.push_back(c);
  }
}

void World::Deactivate(Component* c) {
  // Pairs each OnDisable with an earlier OnEnable: a component that was not enabled gets neither.
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  ++dispatchRevision_;
  c->OnDisable();
}

void World::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  RefreshActivation(object);
}

void World::SetComponentEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  ++activationChanges_;
  // Under an inactive object only the flag is kept; Activate reads it when the object becomes
  // active.
  if (!c->gameObject_->activeInHierarchy_) return;
  if (enabled)
    Activate(c);
  else
    Deactivate(c);
}

// Changes flags only and calls no component. Objects whose state flips go into `on` or `off`,
// parents before children.
void World::MarkHierarchy(GameObject* o, bool parentActive, std::vector<GameObject*>& on, std::vector<GameObject*>& off) {
  bool now = parentActive && o->activeSelf_ && !o->isTemplate_;
  if (now == o->activeInHierarchy_) return;  // children follow this object, so they are unchanged too
  o->activeInHierarchy_ = now;
  ++activationChanges_;
  (now ? on : off).push_back(o);
  for (Transform* c : o->transform_.children_) MarkHierarchy(c->gameObject(), now, on, off);
}

// Settles the flags of the whole subtree first and runs the callbacks afterwards, so a callback
// that looks at other objects of the tree sees their new state.
void World::RefreshActivation(GameObject* object) {
  Transform* p = object->transform_.parent_;
  bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  std::vector<GameObject*> on, off;
  MarkHierarchy(object, parentActive, on, off);
  for (GameObject* o : off) {
    // Goes by index and reads the size each time, since a callback may attach components to this
    // object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      Deactivate(c);
      // Routines end with their object's activation, unlike in SetComponentEnabled, which leaves
      // them running. Calls by name are not cancelled here.
      engine_->scheduler().StopAll(c);
    }
  }
  for (GameObject* o : on) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      if (!o->activeInHierarchy_) break;  // an Awake or OnEnable turned it off again
      Activate(o->components_[i].get());
    }
  }
}

// ----- destruction -----

void World::Destroy(GameObject* object) {
  // Repeated requests are ignored. The subtree is flagged at once, which keeps Activate from
  // enabling its components, but OnDisable and OnDestroy wait for ProcessDestroys.
  if (!object || object->destroy_pending()) return;
  if (object->isTemplate_) {
    DestroyImmediate(object);
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  // poseEdits_ holds plain pointers. The poseEdited_ flag stays set, so a later move of a removed
  // transform does not list it again.
  for (GameObject* o : subtree)
    if (o->transform_.poseEdited_) std::erase(poseEdits_, &o->transform_);
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroy_pending()) return;
  component->destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  // The delay is in game time. The Ref lets ProcessDestroys drop the entry if the object has gone
  // by then.
  timedDestroys_.push_back({Ref<GameObject>(object), engine_->clock().time() + delaySeconds});
}

void World::DestroyImmediate(GameObject* object) {
  if (object) DestroyNow(object);
}

// Timed destroys that are due join the ordinary queue first and so are carried out in this same
// call.
void World::ProcessDestroys() {
  double now = engine_->clock().time();
  for (auto& t : timedDestroys_)
    if (t.object && now + 1e-9 >= t.dueGameTime) Destroy(t.object.get());
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) { return !t.object || t.object->destroy_pending(); });

  // OnDestroy may ask for more destroys: keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Each queue is moved out before it is read, because OnDestroy may add to it. An entry whose
    // Ref no longer resolves, such as a child that went with its parent, is skipped.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(o);
  }
  CompactComponents();
}

// Takes a component out of everything that refers to it, but does not free it. OnDisable comes
// before OnDestroy, and the scheduler is cleared after both, so routines or calls they start are
// removed too. List entries become null instead of being erased, because a running pass reads the
// lists by index.
void World::ShutDownComponent(Component* c) {
  Deactivate(c);
  if (c->awoken_) {
    c->awoken_ = false;  // OnDestroy only once
    c->OnDestroy();
  }
  engine_->scheduler().StopAll(c);
  engine_->scheduler().CancelInvoke(c, {});
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) {
    *it = nullptr;
    componentsDirty_ = true;
    NoteLeaving(c);
    for (int i = 0; i < 4; ++i)
      if (c->hooks_ & (1 << i)) std::replace(hookLists_[i].begin(), hookLists_[i].end(), c, static_cast<Component*>(nullptr));
    ++dispatchRevision_;
  }
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
}

void World::DestroyComponentNow(Component* c) {
  // The world's lists hold plain pointers, so they have to let go of the component before the
  // erase below frees it.
  ShutDownComponent(c);
  auto& list = c->gameObject_->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
}

void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  // Done here as well for transforms moved since Destroy, and for DestroyImmediate and
  // UnloadScene, which do not go through the queue.
  for (GameObject* o : subtree)
    if (o->transform_.poseEdited_) std::erase(poseEdits_, &o->transform_);
  // All components are shut down before any object is freed, so OnDestroy can still reach other
  // objects of the subtree.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) ShutDownComponent(o->components_[i].get());

  // Only the top object is unlinked; the links further down disappear together with both their
  // ends.
  if (Transform* p = object->transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &object->transform_), sib.end());
    object->transform_.parent_ = nullptr;
  }
  std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
  ++objectsGeneration_;
  ++hierarchyChanges_;
}

std::vector<Transform*> World::TakePoseEdits() {
  std::vector<Transform*> edits = std::move(poseEdits_);
  poseEdits_.clear();
  // Clearing the flag lets the next edit of the transform list it again.
  for (Transform* t : edits) t->poseEdited_ = false;
  return edits;
}

void World::CompactComponents() {
  // A scene switch inside a pass must not shift the list under the running index;
  // the removed entries stay null until the next compaction outside the pass.
  if (!componentsDirty_ || dispatching_ > 0) return;
  std::erase(components_, nullptr);
  for (auto& list : hookLists_) std::erase(list, nullptr);
  // The erasing shifts indices, so the entries kept by Dispatch have to be worked out again.
  ++dispatchRevision_;
  std::erase(pendingStart_, nullptr);
  componentsDirty_ = false;
}

// ----- finding -----

void World::MakeRoomForChange() {
  // The log is dropped now and then; a type list that had not caught up is then made anew.
  if (changes_.size() < kMaxSceneChanges) return;
  // Positions go on counting across a dropped log, which is how CatchUp notices that a list has
  // fallen behind.
  changesBase_ += changes_.size();
  changes_.clear();
}

void World::NoteLeaving(Component* c) {
  // Blanks the join entry if it is still in the log. A list that has not read it yet would
  // otherwise cast a component that may already be freed.
  if (c->joinedAt_ >= changesBase_) changes_[c->joinedAt_ - changesBase_].component = nullptr;
  MakeRoomForChange();
  changes_.push_back({c, false});
}

void World::CatchUp(TypeMatches& list) const {
  const std::uint64_t end = changesBase_ + changes_.size();
  // With a base of 16384, a list that had seen 16000 changes has lost the rest and is rebuilt from
  // components_; one that had seen 16384 reads on from there.
  if (!list.built || list.seen < changesBase_) {
    list.matches.clear();
    for (Component* c : components_)
      if (c)
        if (void* t = list.cast(c)) list.matches.push_back({c, t});
    list.built = true;
    list.seen = end;
    return;
  }
  // Joins append (components_ appends too); a leave removes its component, which only
  // ever appears once. The pointer of a component that left is compared, never followed.
  for (std::uint64_t i = list.seen; i < end; ++i) {
    const SceneChange& change = changes_[i - changesBase_];
    if (!change.component) continue;
    if (change.joined) {
      if (void* t = list.cast(change.component)) list.matches.push_back({change.component, t});
    } else {
      std::erase_if(list.matches, [&](const TypeMatch& m) { return m.component == change.component; });
    }
  }
  list.seen = end;
}

void World::PickActive(TypeMatches& list) const {
  list.active.clear();
  for (const TypeMatch& m : list.matches)
    if (ActiveAndEnabled(*m.component)) list.active.push_back(m);
  // Both counters are kept because the pick depends on which components exist and on which are
  // active; a move of either makes it out of date.
  list.activeAtChange = componentChanges();
  list.activeAtActivation = activationChanges_;
}

GameObject* World::Find(std::string_view name) const {
  // The cached list also holds inactive objects and templates. Activation is tested at each
  // search, so switching an object on or off does not require a new list.
  for (GameObject* o : NamedObjects(name))
    if (o->activeInHierarchy_) return o;
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->destroy_pending() && o->name() == name) return o.get();
  return nullptr;
}

// Keeps one list per key and refills it when objectsGeneration_ has moved. The returned reference
// is good only until the next lookup in the same cache: a new key can move the entries, and a
// refill rewrites the list.
template <class Field>
const std::vector<GameObject*>& World::Matching(std::vector<KeyMatches>& cache, std::string_view key, Field field) const {
  auto it = std::find_if(cache.begin(), cache.end(), [&](const KeyMatches& m) { return m.key == key; });
  // The largest possible generation marks the entry as not filled yet, so the test below fills it.
  if (it == cache.end()) it = cache.insert(cache.end(), KeyMatches{std::string(key), ~std::uint64_t{0}, {}});
  if (it->generation != objectsGeneration_) {
    it->generation = objectsGeneration_;
    it->objects.clear();
    for (auto& o : objects_)
      if (field(*o) == key) it->objects.push_back(o.get());
  }
  return it->objects;
}

const std::vector<GameObject*>& World::TaggedObjects(std::string_view tag) const {
  return Matching(tagMatches_, tag, [](const GameObject& o) -> const std::string& { return o.tag_; });
}

const std::vector<GameObject*>& World::NamedObjects(std::string_view name) const {
  return Matching(nameMatches_, name, [](const GameObject& o) -> const std::string& { return o.name(); });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : TaggedObjects(tag))
    if (o->activeInHierarchy_) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  // Returns a separate list, so the caller may create or destroy objects while going through it.
  std::vector<GameObject*> out;
  for (GameObject* o : TaggedObjects(tag))
    if (o->activeInHierarchy_) out.push_back(o);
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->isTemplate_ && !o->transform_.parent_) out.push_back(o.get());
  return out;
}

// ----- scenes -----

void World::MarkPersistent(GameObject* object) {
  // Persistence is kept on the root, the only place UnloadScene looks, so marking a child keeps
  // its whole tree.
  object->transform_.root()->gameObject()->persistent_ = true;
}

void World::UnloadScene() {
  // Roots returns its own list, which stays intact while DestroyNow erases from objects_. Nothing
  // is queued: the old scene is gone before a new builder runs.
  for (GameObject* root : Roots())
    if (!root->persistent_) DestroyNow(root);
  CompactComponents();
}

void World::DestroyAll() {
  // Includes templates and persistent objects. Starting over from the front each time copes with a
  // whole subtree leaving objects_ at once, and with objects that an OnDestroy creates.
  while (!objects_.empty()) {
    GameObject* root = objects_.front()->transform_.root()->gameObject();
    DestroyNow(root);
  }
  components_.clear();
  for (auto& list : hookLists_) list.clear();
  ++dispatchRevision_;
  // Moving the base on and marking the type lists as not built keeps them from reading old
  // positions in the emptied log.
  changesBase_ += changes_.size();
  changes_.clear();
  for (auto& entry : typeMatches_) entry.second.built = false;
  pendingStart_.clear();
}

// ----- per-frame dispatch -----

void World::RunPendingStarts() {
  // Start may create components whose Start is due too: run until none is left.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    // The batch is moved out because a Start may queue more; those run in the next round. What
    // remains after 64 rounds stays queued for the next call.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      // A component that was disabled before its Start is dropped here; Activate queues it again
      // when it is next enabled.
      if (!c || c->started_ || !c->onEnableCalled_) continue;
      c->started_ = true;
      ++dispatchRevision_;
      c->Start();
    }
  }
  CompactComponents();
}

template <class Fn>
void World::Dispatch(int hookIndex, Fn&& call) {
  // Components added during the pass are not started yet, so they are skipped until their Start.
  // The list is read by index each time: a call may add to it (and so move it).
  const std::vector<Component*>& list = hookLists_[hookIndex];
  const size_t count = list.size();
  // Most of a list is components that are disabled, inactive or not started (unused joint
  // nodes, hidden panels): the entries a pass would call are kept while no such flag flips
  // and no entry comes or goes. Once a call flips one, the rest of the pass reads every
  // entry as it always did, so each component is called exactly when it was before.
  LiveEntries& live = liveEntries_[hookIndex];
  if (live.revision != dispatchRevision_) {
    live.indices.clear();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = list[i]; c && c->onEnableCalled_ && c->started_) live.indices.push_back(static_cast<std::uint32_t>(i));
    live.revision = dispatchRevision_;
  }
  // Holds back CompactComponents, which would shift the entries under the indices used below.
  ++dispatching_;
  size_t rest = count;  // first entry left to the full reading
  for (size_t k = 0; k < live.indices.size(); ++k) {
    const size_t i = live.indices[k];
    call(list[i]);
    // If the live entries are 2, 5 and 9 and the call at 5 flips a flag, `rest` becomes 6: the
    // loop below tests every entry from 6 on, including ones that were not live before.
    if (live.revision != dispatchRevision_) {
      rest = i + 1;
      break;
    }
  }
  for (size_t i = rest; i < count; ++i) {
    Component* c = list[i];
    if (c && c->onEnableCalled_ && c->started_) call(c);
  }
  --dispatching_;
}

// The list index of each hook is its bit's position in Component::kHook*.
void World::DispatchFixedUpdate() {
  Dispatch(0, [](Component* c) { c->FixedUpdate(); });
}
void World::DispatchUpdate() {
  Dispatch(1, [](Component* c) { c->Update(); });
}
void World::DispatchLateUpdate() {
  Dispatch(2, [](Component* c) { c->LateUpdate(); });
}
void World::DispatchGUI() {
  Dispatch(3, [](Component* c) { c->OnGUI(); });
}

}  // namespace tw
