#pragma once
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Object.h"
#include "platform/math/Vec3.h"
#include "platform/render/OverlayDrawList.h"

namespace tw {

class Engine;
class Canvas;
class Component;
class GameObject;
class UiRect;
class UiImage;
class UiText;

/// The UI's pointer handling, layout and drawing, plugged into the main loop with
/// engine.AddSystem<UiSystem>(engine).
///
/// Each frame, in the Render pass (after LateUpdate), it lays out every active Canvas,
/// delivers pointer events (enter/exit, press, drag, release, click) to the widget under the
/// primary pointer (mouse button 0, or the first touch when there is one), lays out again
/// (clicks may change the UI) and fills `overlay()` in drawing order: canvases by sort order,
/// then depth first in sibling order, each item's alpha multiplied by its canvas groups.
/// When the pointer is over no UI element, a PhysicsRaycaster on the main camera lets it reach
/// the 3D collider under it: that object gets enter/exit (with its parents), down, up and click.
/// The list is the engine's Graphics overlay (created here if no renderer made it yet), which
/// the renderer draws over the scene; this system clears and refills it in its Render pass,
/// so it must be added before the renderer.
///
/// The top-most element under the pointer is the last drawn image (or text marked as a
/// target) that contains it, skipping everything inside a canvas group that does not block
/// raycasts or is not interactable, and everything inside a widget that is not
/// interactable: such presses fall through to lower UI or to the world. The press goes to
/// the nearest object up from that element that carries a widget or a UiPointerListener.
///
/// Game code runs before the Render pass, so the queries below lay the UI out at the moment
/// they are asked: a world press check in Update sees the UI as it is then.
class UiSystem : public EngineSystem {
 public:
  /// One drawable element of the last layout pass, in drawing order.
  struct Element {
    GameObject* object = nullptr;
    UiImage* image = nullptr;
    UiText* text = nullptr;
    Vec2 min{}, max{};       ///< screen pixels
    float alpha = 1;         ///< product of the canvas groups above
    float scale = 1;         ///< screen pixels per canvas unit (vertical)
    bool raycast = false;    ///< takes presses
    GameObject* handler = nullptr;  ///< nearest widget / listener object up the tree
  };

  /// A canvas's object tree as the layout walks it: every object under the canvas (active or
  /// not) in depth-first order, each with the components the walk looks at. The walk used to
  /// sort every component of every object twice a frame; the shape and the component lists
  /// only change when the world says so (hierarchyChanges, componentChanges), so the tree is
  /// made again only then. Activation, enabled flags and every field are still read each pass.
  struct LayoutPart {
    Component* component;
    int kind;  // a UiComponentKind other than "other"
  };
  struct LayoutNode {
    GameObject* object;
    UiRect* rect;             // its last UiRect (null: none)
    bool bodiless;            // no Rigidbody on it
    std::uint32_t end;        // index past the node's subtree (its descendants follow it)
    std::uint32_t firstPart;  // its parts, in component order, in CanvasTree::parts
    std::uint32_t partCount;
  };
  struct CanvasTree {
    Ref<Canvas> canvas;
    bool built = false;
    bool nested = false;  // a Canvas above it: laid out as part of that one
    UiRect* rootRect = nullptr;  // the canvas object's first UiRect
    std::vector<LayoutNode> nodes;
    std::vector<LayoutPart> parts;  // other than rects
    /// Canvas::ScaleFactorFor (a log and a power) again only when its inputs changed.
    float ScaleFactor(const Canvas& c, int width, int height);
    struct ScaleInputs {  // the canvas's fields as bits (a -0 scale is not a 0 one)
      int width = -1, height = -1;
      bool scaleWithScreenSize = false;
      std::uint32_t referenceX = 0, referenceY = 0, match = 0, constantScale = 0;
      bool operator==(const ScaleInputs&) const = default;
    } scaleInputs;
    float scale = 1;
  };

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  const OverlayDrawList& overlay() const { return overlay_; }
  /// Whether the Render pass fills `overlay()` (on by default). A run with no renderer and
  /// nothing else reading the list (a headless stage run) turns it off: the fill is a few
  /// per cent of such a run's frame, and its list would never be looked at.
  bool fillsOverlay() const { return fillsOverlay_; }
  void set_fillsOverlay(bool on) { fillsOverlay_ = on; }

  /// True when the primary pointer is over an element that takes presses.
  bool IsPointerOverUI();
  /// True when the primary pointer went down this frame over UI: that press is not a press on the world.
  bool PointerWentDownOnUI();
  /// The object that would take a press at `screen` (widget or listener object, or the
  /// blocking element itself when it has neither); null when the point is not over UI.
  GameObject* ObjectAt(Vec2 screen);
  /// Lays out every canvas now (rects are otherwise refreshed once per frame).
  void UpdateLayout() { Rebuild(); }

  void Render() override;
  /// Canvases add themselves when enabled (and the system finds those made before it).
  void Register(Canvas& canvas);

  /// What a label shows for its text (the game's translation of a phrase), and a number
  /// that changes whenever that answer may change (a language switch).
  using Translator = std::function<std::string(const std::string&)>;
  void SetTranslator(Translator translate, std::function<int()> revision) {
    translate_ = std::move(translate);
    translationRevision_ = std::move(revision);
  }

  /// Element counts of the last pass (for benchmarks and diagnostics).
  size_t elementCount() const { return elements_.size(); }

 private:
  struct Pointer {
    Vec2 position{};
    bool down = false, held = false, up = false;
  };
  Pointer ReadPointer() const;
  void Rebuild();
  const Element* HitTest(Vec2 screen) const;
  /// True when it called any component (a press, drag, release, click, enter or exit).
  bool ProcessPointer();
  /// The object of the 3D collider under `screen`, when the main camera has a PhysicsRaycaster.
  GameObject* WorldObjectAt(Vec2 screen) const;
  void ProcessWorldPointer(const Pointer& p, GameObject* hit);
  /// True when the hovered chain changed (someone was told of an enter or exit).
  bool UpdateHover(GameObject* hit);
  void Draw();

  Engine& engine_;
  OverlayDrawList& overlay_;  // owned by the engine's Graphics
  std::vector<Element> elements_;
  /// False when the last layout pass moved a slider's fill or handle (read by the pass
  /// itself, so a second pass would place that fill differently).
  bool layoutSettled_ = true;
  bool fillsOverlay_ = true;
  std::vector<Ref<GameObject>> hoverChain_;
  Ref<GameObject> pressed_;
  Ref<GameObject> worldPressed_;  // the 3D object the held press began on
  void MakeTree(CanvasTree& tree);
  std::vector<CanvasTree> canvases_;  // in the order they were first enabled
  std::vector<CanvasTree*> roots_;     // this pass's canvases to lay out, in drawing order
  std::uint64_t treesComponentChanges_ = ~std::uint64_t{0};  // the world's counts the trees were made at
  std::uint64_t treesHierarchyChanges_ = ~std::uint64_t{0};
  /// Component type -> what the layout walk does with it (a UiComponentKind), found once per type.
  std::unordered_map<const std::type_info*, int> componentKinds_;
  Translator translate_;
  std::function<int()> translationRevision_;
};

}  // namespace tw
