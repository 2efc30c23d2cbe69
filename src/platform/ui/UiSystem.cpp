#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <bit>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/UiPointerListener.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace tw {

namespace {

/// Layout state handed down the tree: where the parent's pivot is on screen, the parent's
/// rectangle around its pivot (canvas units), the accumulated scale and the gates.
struct Frame {
  Vec2 pivotScreen{};
  Vec2 scale{1, 1};
  Vec2 rectMin{}, rectMax{};  // relative to the pivot, unscaled
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  bool widgetBlocked = false;  // inside a widget that is not interactable
  GameObject* handler = nullptr;
};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

bool SameBits(Vec3 a, Vec3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

/// Writes a rect's local position. A pass puts most rects back where they already are: for an
/// object without a body, writing the same bits again changes nothing anyone can see, while
/// the write would stamp the pose clock (dropping the world poses kept under it) and list
/// the transform for the physics (which passes over objects without a body). `bodiless`:
/// the object has no Rigidbody.
void PlaceRect(Transform& t, Vec3 local, bool bodiless) {
  if (!bodiless || !SameBits(local, t.localPosition())) t.set_localPosition(local);
}

/// `t` is the rect's object's transform.
Frame ChildFrame(const Frame& parent, UiRect& r, Transform& t, bool bodiless) {
  // Another component moved the Transform since the last pass: keep that move.
  Vec3 local = t.localPosition();
  if (r.hasWritten() && (local.x != r.writtenLocalPosition().x || local.y != r.writtenLocalPosition().y)) {
    r.anchoredPosition = r.anchoredPosition + Vec2{local.x - r.writtenLocalPosition().x, local.y - r.writtenLocalPosition().y};
  }
  Vec2 span = parent.rectMax - parent.rectMin;
  Vec2 aMin = parent.rectMin + Mul(span, r.anchorMin);
  Vec2 aMax = parent.rectMin + Mul(span, r.anchorMax);
  Vec2 size = (aMax - aMin) + r.sizeDelta;
  Vec2 pivotLocal = aMin + Mul(aMax - aMin, r.pivot) + r.anchoredPosition;
  Vec3 written{pivotLocal.x, pivotLocal.y, local.z};
  PlaceRect(t, written, bodiless);
  r.MarkWritten(written);

  Frame f = parent;
  Vec3 ls = t.localScale();
  f.pivotScreen = parent.pivotScreen + Mul(pivotLocal, parent.scale);
  f.scale = Mul(parent.scale, {ls.x, ls.y});
  f.rectMin = Mul(size, r.pivot) * -1.0f;
  f.rectMax = Mul(size, Vec2{1 - r.pivot.x, 1 - r.pivot.y});
  Vec2 a = f.pivotScreen + Mul(f.rectMin, f.scale), b = f.pivotScreen + Mul(f.rectMax, f.scale);
  r.SetLayoutResult({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, size);
  return f;
}

/// What the layout walk does with a component, by its exact type (cheap to sort); other
/// components are asked once per type whether they listen to the pointer.
enum UiComponentKind { kRect, kImage, kText, kGroup, kWidget, kSlider, kListener, kOther };

UiComponentKind SortType(Component& c, const std::type_info& t) {
  if (t == typeid(UiRect)) return kRect;
  if (t == typeid(UiImage)) return kImage;
  if (t == typeid(UiText)) return kText;
  if (t == typeid(CanvasGroup)) return kGroup;
  if (t == typeid(UiButton) || t == typeid(UiToggle)) return kWidget;
  if (t == typeid(UiSlider)) return kSlider;
  if (t == typeid(Canvas) || t == typeid(Animator)) return kOther;
  return dynamic_cast<UiPointerListener*>(&c) ? kListener : kOther;
}

/// The UI components of one object as the walk uses them.
struct Profile {
  UiRect* rect = nullptr;
  UiImage* image = nullptr;
  UiText* text = nullptr;
  CanvasGroup* group = nullptr;
  UiSelectable* widget = nullptr;
  UiSlider* slider = nullptr;  // the widget, when it is a slider
  bool listener = false;
};

class Walker {
 public:
  using Tree = UiSystem::CanvasTree;
  Walker(std::vector<UiSystem::Element>& out, bool& settled) : out_(out), settled_(settled) {}

  /// The object's profile from its kept parts, with the enabled flags as they are now: the
  /// last rect (kept with the node), the last image and text (none when that one is
  /// disabled), the last enabled group, the first enabled widget, any enabled listener.
  static Profile ProfileOf(const Tree& tree, const UiSystem::LayoutNode& n) {
    Profile p;
    p.rect = n.rect;
    for (std::uint32_t i = n.firstPart; i < n.firstPart + n.partCount; ++i) {
      Component* c = tree.parts[i].component;
      switch (tree.parts[i].kind) {
        case kImage: p.image = c->enabled() ? static_cast<UiImage*>(c) : nullptr; break;
        case kText: p.text = c->enabled() ? static_cast<UiText*>(c) : nullptr; break;
        case kGroup: p.group = c->enabled() ? static_cast<CanvasGroup*>(c) : p.group; break;
        case kWidget:
          if (c->enabled() && !p.widget) p.widget = static_cast<UiSelectable*>(c);
          break;
        case kSlider:
          if (c->enabled() && !p.widget) p.widget = p.slider = static_cast<UiSlider*>(c);
          break;
        case kListener: p.listener = p.listener || c->enabled(); break;
      }
    }
    return p;
  }

  void Walk(const Tree& tree, std::uint32_t index, const Frame& parent, bool isRoot) {
    const UiSystem::LayoutNode& n = tree.nodes[index];
    GameObject& o = *n.object;
    if (!o.activeInHierarchy()) return;
    Profile p = ProfileOf(tree, n);
    Frame f = (!isRoot && p.rect) ? ChildFrame(parent, *p.rect, o.transform(), n.bodiless) : parent;
    if (p.group) {
      f.alpha *= p.group->alpha;
      f.interactable = f.interactable && p.group->interactable;
      f.blocks = f.blocks && p.group->blocksRaycasts;
    }
    if (p.widget) {
      f.handler = &o;
      f.widgetBlocked = !p.widget->interactable;
      if (auto* g = p.widget->targetGraphic.get()) g->stateTint = f.interactable ? p.widget->CurrentTint() : p.widget->disabledColor;
      if (p.slider && p.slider->UpdateVisuals()) settled_ = false;
    } else if (p.listener) {
      f.handler = &o;
      f.widgetBlocked = false;
    }
    if (p.image || p.text) {
      UiSystem::Element e;
      e.object = &o;
      e.image = p.image;
      e.text = p.text;
      e.min = p.rect ? p.rect->screenMin() : f.pivotScreen + Mul(f.rectMin, f.scale);
      e.max = p.rect ? p.rect->screenMax() : f.pivotScreen + Mul(f.rectMax, f.scale);
      e.alpha = f.alpha;
      e.scale = f.scale.y;
      bool target = (p.image && p.image->raycastTarget) || (p.text && p.text->raycastTarget);
      e.raycast = target && f.blocks && f.interactable && !f.widgetBlocked;
      e.handler = f.handler;
      out_.push_back(e);
    }
    // The children follow in sibling order; each one's subtree ends where the next begins.
    for (std::uint32_t child = index + 1; child < n.end; child = tree.nodes[child].end) Walk(tree, child, f, false);
  }

 private:
  std::vector<UiSystem::Element>& out_;
  bool& settled_;
};

bool HasCanvasAbove(GameObject& o) {
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), overlay_(Graphics::Of(engine).overlay()) {
  for (Canvas* c : engine.world().FindObjectsOfType<Canvas>()) Register(*c);  // canvases made before the system
}

void UiSystem::Register(Canvas& canvas) {
  for (auto& tree : canvases_)
    if (tree.canvas.get() == &canvas) return;
  canvases_.emplace_back().canvas.Reset(&canvas);
}

float UiSystem::CanvasTree::ScaleFactor(const Canvas& c, int width, int height) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  ScaleInputs now{width, height, c.scaleWithScreenSize, bits(c.referenceResolution.x), bits(c.referenceResolution.y),
                  bits(c.matchWidthOrHeight), bits(c.constantScale)};
  if (!(now == scaleInputs)) {
    scaleInputs = now;
    scale = c.ScaleFactorFor(width, height);
  }
  return scale;
}

void UiSystem::MakeTree(CanvasTree& tree) {
  tree.nodes.clear();
  tree.parts.clear();
  GameObject* root = tree.canvas->gameObject();
  tree.nested = HasCanvasAbove(*root);
  tree.rootRect = root->GetComponent<UiRect>();
  // Depth first, in sibling order, as the walk visits them.
  auto add = [&](auto& self, GameObject& o) -> void {
    const auto at = static_cast<std::uint32_t>(tree.nodes.size());
    tree.nodes.push_back({&o, nullptr, o.GetComponent<Rigidbody>() == nullptr, 0, static_cast<std::uint32_t>(tree.parts.size()), 0});
    for (auto& owned : o.components()) {
      Component& c = *owned;
      const std::type_info& t = typeid(c);
      auto it = componentKinds_.find(&t);
      if (it == componentKinds_.end()) it = componentKinds_.emplace(&t, SortType(c, t)).first;
      if (it->second == kRect)
        tree.nodes[at].rect = static_cast<UiRect*>(&c);  // the last one counts, enabled or not
      else if (it->second != kOther)
        tree.parts.push_back({&c, it->second});
    }
    tree.nodes[at].partCount = static_cast<std::uint32_t>(tree.parts.size()) - tree.nodes[at].firstPart;
    for (Transform* child : o.transform().children()) self(self, *child->gameObject());
    tree.nodes[at].end = static_cast<std::uint32_t>(tree.nodes.size());
  };
  add(add, *root);
  tree.built = true;
}
UiSystem::~UiSystem() = default;

void UiSystem::Rebuild() {
  elements_.clear();
  const World& world = engine_.world();
  if (world.componentChanges() != treesComponentChanges_ || world.hierarchyChanges() != treesHierarchyChanges_) {
    treesComponentChanges_ = world.componentChanges();
    treesHierarchyChanges_ = world.hierarchyChanges();
    for (CanvasTree& tree : canvases_) tree.built = false;
  }
  std::vector<CanvasTree*>& roots = roots_;
  roots.clear();
  std::erase_if(canvases_, [](const CanvasTree& tree) { return !tree.canvas; });
  for (CanvasTree& tree : canvases_) {
    if (!tree.canvas->isActiveAndEnabled()) continue;
    if (!tree.built) MakeTree(tree);
    if (!tree.nested) roots.push_back(&tree);
  }
  // By sort order, equal orders in the order first enabled: an insertion sort is stable and,
  // on the few dozen canvases that arrive nearly in order each pass, needs no buffer.
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j]->canvas->sortOrder < roots[j - 1]->canvas->sortOrder; --j) std::swap(roots[j], roots[j - 1]);

  const Screen& screen = engine_.screen();
  Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  layoutSettled_ = true;
  Walker walker(elements_, layoutSettled_);
  for (CanvasTree* tree : roots) {
    Canvas* c = tree->canvas.get();
    float s = tree->ScaleFactor(*c, screen.width, screen.height);
    c->set_scaleFactor(s);
    Transform& t = c->transform();
    // Without a parent, set_position stores the position itself as the local one.
    const Vec3 centre{size.x * 0.5f, size.y * 0.5f, 0};
    if (t.parent())
      t.set_position(centre);
    else
      PlaceRect(t, centre, tree->nodes[0].bodiless);
    t.set_localScale({s, s, 1});
    Frame f;
    f.pivotScreen = size * 0.5f;
    f.scale = {s, s};
    f.rectMax = size * (0.5f / s);
    f.rectMin = f.rectMax * -1.0f;
    if (UiRect* r = tree->rootRect) {
      r->SetLayoutResult({0, 0}, size, size * (1.0f / s));
      r->MarkWritten(t.localPosition());
    }
    walker.Walk(*tree, 0, f, true);
  }
}

const UiSystem::Element* UiSystem::HitTest(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->raycast && p.x >= it->min.x && p.x < it->max.x && p.y >= it->min.y && p.y < it->max.y) return &*it;
  return nullptr;
}

UiSystem::Pointer UiSystem::ReadPointer() const {
  const Input& in = engine_.input();
  Pointer p;
  if (in.touchCount() > 0) {
    Touch t = in.GetTouch(0);
    p.position = t.position;
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.held = !p.up;
    return p;
  }
  p.position = in.mousePosition();
  p.down = in.GetMouseButtonDown(0);
  p.held = in.GetMouseButton(0);
  p.up = in.GetMouseButtonUp(0);
  return p;
}

bool UiSystem::IsPointerOverUI() {
  Rebuild();
  return HitTest(ReadPointer().position) != nullptr;
}

bool UiSystem::PointerWentDownOnUI() { return ReadPointer().down && IsPointerOverUI(); }

GameObject* UiSystem::ObjectAt(Vec2 screen) {
  Rebuild();
  const Element* e = HitTest(screen);
  return e ? (e->handler ? e->handler : e->object) : nullptr;
}

void UiSystem::Render() {
  Rebuild();
  // The second pass shows what the pointer's events changed. When no event reached any
  // component and the first pass left every slider where it was, nothing the layout reads
  // has changed since the first pass, which it would repeat exactly (a headless run's
  // idle pointer, most frames in the window).
  bool delivered = ProcessPointer();
  if (delivered || !layoutSettled_) Rebuild();
  if (fillsOverlay_) Draw();
}

namespace {

/// A label's lines do not wrap: one longer than its rectangle (a translation is often longer
/// than the English) shrinks the whole label until it fits, instead of spilling out of its strip.
/// Returns the factor for the label's size (1 when it fits); glyph advances scale with the size.
float FitWidth(const UiText& t, const std::vector<std::string_view>& lines, float px, const std::string& shown, float width) {
  if (width <= 0) return 1;
  float widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) widest = std::max(widest, t.LineWidth(i, lines[i], px, shown));
  return widest > width ? width / widest : 1;
}

template <class Fn>
void ForWidgets(GameObject* o, Fn&& fn) {
  if (!o) return;
  for (auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* s = dynamic_cast<UiSelectable*>(c.get())) fn(s, nullptr);
    if (auto* l = dynamic_cast<UiPointerListener*>(c.get())) fn(nullptr, l);
  }
}

}  // namespace

bool UiSystem::ProcessPointer() {
  Pointer p = ReadPointer();
  const Element* hit = HitTest(p.position);
  GameObject* target = hit ? hit->handler : nullptr;
  GameObject* world = hit ? nullptr : WorldObjectAt(p.position);
  bool hoverChanged = UpdateHover(hit ? hit->object : world);
  ProcessWorldPointer(p, world);

  if (p.down) {
    pressed_.Reset(target);
    ForWidgets(target, [&](UiSelectable* s, UiPointerListener* l) {
      if (s) s->PointerDown(p.position);
      if (l) l->OnUiPointerDown();
    });
  } else if (p.held) {
    ForWidgets(pressed_.get(), [&](UiSelectable* s, UiPointerListener*) {
      if (s) s->PointerDrag(p.position);
    });
  }
  if (p.up && pressed_) {
    GameObject* was = pressed_.get();
    pressed_.Reset();
    ForWidgets(was, [&](UiSelectable* s, UiPointerListener* l) {
      if (s) s->PointerUp(p.position);
      if (l) l->OnUiPointerUp();
    });
    if (was == target)
      ForWidgets(was, [&](UiSelectable* s, UiPointerListener* l) {
        if (s) s->PointerClick();
        if (l) l->OnUiPointerClick();
      });
  }
  // A pointer that is not pressed, held or released calls nobody but the hovered chain.
  return hoverChanged || p.down || p.held || p.up;
}

GameObject* UiSystem::WorldObjectAt(Vec2 screen) const {
  Camera* cam = Camera::main(engine_);
  auto* raycaster = cam ? cam->gameObject()->GetComponent<PhysicsRaycaster>() : nullptr;
  PhysicsWorld* physics = PhysicsWorld::Of(engine_);
  if (!raycaster || !raycaster->isActiveAndEnabled() || !physics) return nullptr;
  RaycastHit rayHit;
  if (!physics->Raycast(cam->ScreenPointToRay(screen), rayHit, cam->farClipPlane, raycaster->eventMask)) return nullptr;
  return rayHit.gameObject;
}

void UiSystem::ProcessWorldPointer(const Pointer& p, GameObject* hit) {
  auto send = [](GameObject* o, void (Component::*hook)()) {
    if (!o) return;
    std::vector<Component*> targets;  // a hook may add or remove components
    for (auto& c : o->components()) targets.push_back(c.get());
    for (Component* c : targets)
      if (c->enabled()) (c->*hook)();
  };
  if (p.down) {
    worldPressed_.Reset(hit);
    send(hit, &Component::OnPointerDown);
  }
  if (p.up && worldPressed_) {
    GameObject* was = worldPressed_.get();
    worldPressed_.Reset();
    send(was, &Component::OnPointerUp);
    if (was == hit) send(was, &Component::OnPointerClick);
  }
}

bool UiSystem::UpdateHover(GameObject* hit) {
  std::vector<GameObject*> chain;
  for (GameObject* o = hit; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) chain.push_back(o);
  auto inChain = [](const std::vector<GameObject*>& v, GameObject* o) { return std::find(v.begin(), v.end(), o) != v.end(); };
  std::vector<GameObject*> old;
  for (auto& r : hoverChain_)
    if (GameObject* o = r.get()) old.push_back(o);
  bool changed = false;
  for (GameObject* o : old)
    if (!inChain(chain, o)) {
      changed = true;
      for (auto& c : o->components()) c->OnPointerExit();
    }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!inChain(old, *it)) {
      changed = true;
      for (auto& c : (*it)->components()) c->OnPointerEnter();
    }
  hoverChain_.clear();
  for (GameObject* o : chain) hoverChain_.emplace_back(o);
  return changed;
}

void UiSystem::Draw() {
  overlay_.Clear();
  for (const Element& e : elements_) {
    if (e.image) {
      const UiImage& im = *e.image;
      Color c{im.color.r * im.stateTint.r, im.color.g * im.stateTint.g, im.color.b * im.stateTint.b,
              im.color.a * im.stateTint.a * e.alpha};
      if (c.a <= 0) continue;
      Vec2 mn = e.min, mx = e.max, uv0{0, 0}, uv1{1, 1};
      float fill = std::clamp(im.fillAmount, 0.0f, 1.0f);
      bool start = im.fillOrigin == UiImage::FillOrigin::Start;
      if (im.fillMethod == UiImage::FillMethod::Horizontal) {
        float w = (mx.x - mn.x) * fill;
        if (start) { mx.x = mn.x + w; uv1.x = fill; } else { mn.x = mx.x - w; uv0.x = 1 - fill; }
      } else if (im.fillMethod == UiImage::FillMethod::Vertical) {
        float h = (mx.y - mn.y) * fill;
        if (start) { mx.y = mn.y + h; uv1.y = fill; } else { mn.y = mx.y - h; uv0.y = 1 - fill; }
      }
      if (mx.x <= mn.x || mx.y <= mn.y) continue;
      if (im.spriteTextureId) overlay_.AddSprite(mn, mx, im.spriteTextureId, c, uv0, uv1);
      else overlay_.AddRect(mn, mx, c);
    }
    if (e.text && !e.text->text.empty()) {
      const UiText& t = *e.text;
      const std::string& shown = t.ShownText(translate_, translationRevision_ ? translationRevision_() : 0);
      Color c = t.color;
      c.a *= e.alpha;
      if (c.a <= 0) continue;
      float measuredPx = t.fontSize * e.scale;
      std::vector<std::string_view> lines;
      std::string_view all = shown;
      for (size_t start = 0;;) {
        size_t nl = all.find('\n', start);
        lines.push_back(all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
      }
      float fit = FitWidth(t, lines, measuredPx, shown, e.max.x - e.min.x);
      float px = measuredPx * fit;
      float lineHeight = px * t.lineSpacing;
      int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
      float total = lineHeight * static_cast<float>(lines.size());
      float top = row == 0 ? e.max.y : row == 1 ? (e.min.y + e.max.y + total) * 0.5f : e.min.y + total;
      // Glyphs sit in the line box with the font's ascender above the baseline.
      float firstBaseline = top - (lineHeight - px) * 0.5f - TextAscent(px);
      for (size_t i = 0; i < lines.size(); ++i) {
        float w = t.LineWidth(i, lines[i], measuredPx, shown) * fit;
        float x = col == 0 ? e.min.x : col == 1 ? (e.min.x + e.max.x - w) * 0.5f : e.max.x - w;
        overlay_.AddText({x, firstBaseline - lineHeight * static_cast<float>(i)}, lines[i], px, c);
      }
    }
  }
}

}  // namespace tw
