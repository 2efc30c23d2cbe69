#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace tw {

class Engine;
class Scheduler;

/// Owns every scene object and template, runs the lifecycle of their components,
/// and answers find queries. See Engine.h for the order of calls within a frame.
class World {
 public:
  explicit World(Engine* engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }

  // ----- creation -----
  /// A new active scene object, under `parent` when given.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// A new template root: an object tree that is never active, only copied.
  GameObject* CreateTemplate(std::string name);
  /// A deep copy of `original` (a template or a scene object) with fresh objects and
  /// components; Refs that point inside the original point inside the copy.
  /// The copy's root is named like the original plus "(Clone)" unless `keepName`.
  /// A copy made under a template parent becomes part of that template.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepName = false);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // ----- destruction (takes effect at the end of the frame) -----
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Destroys after `delaySeconds` of game time.
  void Destroy(GameObject* object, float delaySeconds);
  /// Destroys at once (templates, tests, scene unloads).
  void DestroyImmediate(GameObject* object);
  /// Runs the destroys that are due; called by the engine at the end of a frame.
  void ProcessDestroys();

  // ----- finding -----
  /// First active scene object with this name.
  GameObject* Find(std::string_view name) const;
  /// First active scene object with this tag.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// Any scene object (active or not) with this name; templates excluded.
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const TypeMatch& m : MatchesOf<T>())
      if (includeInactive || ActiveAndEnabled(*m.component)) return static_cast<T*>(m.cast);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypeMatch& m : includeInactive ? MatchesOf<T>() : ActiveMatchesOf<T>()) out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  /// FindObjectsOfType's active components in the same order, without making the list (a
  /// per-frame scan): `fn(T*)` returns false to stop. `fn` must not make, destroy,
  /// enable or activate anything.
  template <class T, class Fn>
  void ForEachObjectOfType(Fn&& fn) const {
    for (const TypeMatch& m : ActiveMatchesOf<T>())
      if (!fn(static_cast<T*>(m.cast))) return;
  }
  /// Scene roots in creation order (templates excluded).
  std::vector<GameObject*> Roots() const;
  size_t objectCount() const { return objects_.size(); }

  // ----- scenes -----
  void MarkPersistent(GameObject* root);
  /// Destroys every scene object not marked persistent, at once (templates stay).
  void UnloadScene();
  /// Destroys everything, templates and persistent objects too (shutdown).
  void DestroyAll();

  // ----- per-frame dispatch (the engine calls these) -----
  void RunPendingStarts();
  void DispatchFixedUpdate();
  void DispatchUpdate();
  void DispatchLateUpdate();
  void DispatchGUI();

  // ----- used by GameObject and Component -----
  void AttachComponent(GameObject* owner, std::unique_ptr<Component> c);
  void SetActive(GameObject* object, bool active);
  void SetComponentEnabled(Component* c, bool enabled);
  void RefreshActivation(GameObject* object);
  /// Counts scale edits and re-parenting, the only things that change a lossy scale, so
  /// systems that follow scales can skip the check in frames where nothing changed.
  void NoteScaleChange() { ++scaleChanges_; }
  std::uint64_t scaleChanges() const { return scaleChanges_; }
  /// With tracking on, every transform whose local pose game code sets is listed once until
  /// taken, so a system that simulates poses (physics) checks only those it was handed.
  void TrackPoseEdits(bool on) { trackPoseEdits_ = on; }
  bool tracksPoseEdits() const { return trackPoseEdits_; }
  void NotePoseEdit(Transform* t) { poseEdits_.push_back(t); }
  std::vector<Transform*> TakePoseEdits();
  /// An object's tag or name changed (GameObject::set_tag, set_name): the tag and name lists are redone.
  void NoteTagChange() { ++objectsGeneration_; }
  void NoteNameChange() { ++objectsGeneration_; }
  /// Counts the changes of any scene object's component list (a component joined or left).
  std::uint64_t componentChanges() const { return changesBase_ + changes_.size(); }
  /// Counts the changes of any object's parent, children or sibling order (objects made,
  /// copied or destroyed, re-parented, moved among siblings), so a system that keeps a copy
  /// of a tree's shape knows when to make it again.
  std::uint64_t hierarchyChanges() const { return hierarchyChanges_; }
  void NoteHierarchyChange() { ++hierarchyChanges_; }

 private:
  template <class Fn>
  void Dispatch(int hookIndex, Fn&& call);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void DestroyNow(GameObject* object);
  void MarkHierarchy(GameObject* o, bool parentActive, std::vector<GameObject*>& on, std::vector<GameObject*>& off);
  void CopyTree(const GameObject& src, Transform* parent, std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& copies);
  GameObject* InstantiateImpl(const GameObject& original, Transform* parent, bool keepName, const Vec3* position,
                              const Quat* rotation);
  void ShutDownComponent(Component* c);
  void DestroyComponentNow(Component* c);
  void CompactComponents();
  /// Adds a scene component to components_ and to the pass lists of the hooks it overrides.
  void Enlist(Component* c);
  /// The objects (scene and template, in objects_ order) whose tag / name is `key`, active or not.
  const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;
  const std::vector<GameObject*>& NamedObjects(std::string_view name) const;
  struct KeyMatches;
  template <class Field>
  const std::vector<GameObject*>& Matching(std::vector<KeyMatches>& cache, std::string_view key, Field field) const;

  /// Component::isActiveAndEnabled, here where it can be inlined (finds ask it of hundreds
  /// of components a frame). A scene component always has its object.
  static bool ActiveAndEnabled(const Component& c) { return c.enabled_ && c.gameObject_->activeInHierarchy_; }
  /// A scene component that is a T, with the pointer already cast to T (as void*).
  struct TypeMatch {
    Component* component;
    void* cast;
  };
  /// The scene components that are one asked type, in creation order. Per-frame finds would
  /// otherwise run a cast over every component in the world (thousands); the list
  /// is made once and then follows the scene's changes (below), so a find made while a
  /// bridge is being built casts only the components that joined since the last find.
  struct TypeMatches {
    void* (*cast)(Component*) = nullptr;  // the cast to the asked type
    bool built = false;
    std::uint64_t seen = 0;  // number of the next scene change not yet applied
    std::vector<TypeMatch> matches;
    /// The matches that are active and enabled, as of these counts: a scene whose
    /// activation holds still (a test run) has hundreds of inactive matches (unused joint
    /// nodes, hidden panels) that per-frame scans would otherwise step over every time.
    std::vector<TypeMatch> active;
    std::uint64_t activeAtChange = ~std::uint64_t{0}, activeAtActivation = ~std::uint64_t{0};
  };
  template <class T>
  TypeMatches& ListOf() const {
    TypeMatches& list = typeMatches_[&typeid(T)];
    if (!list.cast) list.cast = [](Component* c) -> void* { return ComponentCast<T>::From(c); };
    CatchUp(list);
    return list;
  }
  template <class T>
  const std::vector<TypeMatch>& MatchesOf() const {
    return ListOf<T>().matches;
  }
  template <class T>
  const std::vector<TypeMatch>& ActiveMatchesOf() const {
    TypeMatches& list = ListOf<T>();
    if (list.activeAtChange != componentChanges() || list.activeAtActivation != activationChanges_) PickActive(list);
    return list.active;
  }
  void CatchUp(TypeMatches& list) const;
  void PickActive(TypeMatches& list) const;
  /// A component joined components_ or left it. A join is nulled when its component
  /// leaves, so no list ever casts a component that is gone.
  struct SceneChange {
    Component* component;
    bool joined;
  };
  void NoteLeaving(Component* c);
  void MakeRoomForChange();

  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // scene objects and templates
  std::vector<Component*> components_;                // scene components, creation order (null = removed)
  std::vector<SceneChange> changes_;                  // since change number changesBase_, in order
  std::uint64_t changesBase_ = 0;
  /// Per per-frame hook (FixedUpdate, Update, LateUpdate, OnGUI): the scene components that
  /// override it, in components_ order (null = removed). A pass walks only its own list:
  /// most components override one hook or none, and walking every component four times a
  /// frame cost as much as the game's own per-frame work.
  std::vector<Component*> hookLists_[4];
  /// Counts every change of what a pass would call: a component's OnEnable/OnDisable state
  /// or its Start, and every entry added to or taken from the pass lists.
  std::uint64_t dispatchRevision_ = 0;
  struct LiveEntries {  // per pass list: the entries it would call, as of `revision`
    std::uint64_t revision = ~std::uint64_t{0};
    std::vector<std::uint32_t> indices;
  };
  LiveEntries liveEntries_[4];
  std::uint64_t objectsGeneration_ = 0;  // bumped whenever objects_, a tag or a name changes
  std::uint64_t hierarchyChanges_ = 0;
  std::uint64_t activationChanges_ = 0;  // an object's activeInHierarchy or a component's enabled flag flipped
  /// Tag and name searches run every frame (the main camera, the rams, the stage title's
  /// manager): the objects with each asked tag or name, redone only after an object was
  /// made, destroyed, re-tagged or renamed.
  struct KeyMatches {
    std::string key;
    std::uint64_t generation = ~std::uint64_t{0};
    std::vector<GameObject*> objects;
  };
  mutable std::vector<KeyMatches> tagMatches_, nameMatches_;
  mutable std::unordered_map<const std::type_info*, TypeMatches> typeMatches_;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct TimedDestroy {
    Ref<GameObject> object;
    double dueGameTime;
  };
  std::vector<TimedDestroy> timedDestroys_;
  bool componentsDirty_ = false;
  std::uint64_t scaleChanges_ = 0;
  bool trackPoseEdits_ = false;
  std::vector<Transform*> poseEdits_;
  int dispatching_ = 0;  // > 0 while a pass walks components_ by index: no compaction then
};

}  // namespace tw
