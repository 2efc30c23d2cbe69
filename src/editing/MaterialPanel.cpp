/*
 * Builds the whole material panel in one call and wires it up. The root object carries
 * AllMaterialUI, HydraulicButtonControl and StyleManager; Build creates the pictures, names,
 * buttons and switch, then hands references and texture ids to those components. Afterwards a
 * button press goes to AllMaterialUI::Choose, and the style switch goes to
 * StyleManager::SetIntStyle.
 */
#include "editing/MaterialPanel.h"

#include <string>

#include "editing/AllMaterialUI.h"
#include "editing/ButtonTouch.h"
#include "editing/HydraulicButtonControl.h"
#include "editing/MaterialIcons.h"
#include "editing/StyleManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "progress/SavedProgress.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace tw {
namespace {

// Buttons 54 high at a step of 60 leave gaps of 6. Seven rows take 6 × 60 + 54 = 414 units, so a
// list starting at y 184 ends at -230, just above the style switch, whose top edge is at -233.
// Another row or a larger step needs a taller panel.
constexpr Vec2 kButtonSize{184, 54};
constexpr float kButtonStep = 60;
constexpr Color kPanelColor{0.12f, 0.15f, 0.20f, 0.82f};
constexpr Color kTextLight{0.95f, 0.95f, 0.95f, 1};

// Each call draws the picture and adds it as a new texture, so the returned id should be kept and
// reused.
int AddIcon(Engine& engine, MaterialKind kind, bool modern) {
  return Graphics::Of(engine).textures().Add(MaterialIcons::Make(kind, modern));
}

int AddPlain(Engine& engine, Color32 c) { return Graphics::Of(engine).textures().Add(Image(4, 4, 4, c)); }

UiText* Label(Transform& parent, const char* name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
              TextAnchor align = TextAnchor::MiddleLeft) {
  UiText* t = UiFactory::CreateText(parent, name, text, at, size, fontSize);
  t->alignment = align;
  return t;
}

/// One material button: face, picture, name, price, key, and the lock drawn over it all.
UiButton* MaterialButton(Transform& list, MaterialKind kind, int index, int icon, UiText*& price) {
  // Rows run downwards from the top of the list: index 2 sits at y -120.
  Vec2 at{0, -kButtonStep * static_cast<float>(index)};
  UiImage* face = UiFactory::CreateImage(list, std::string("Button ") + Materials::DisplayName(kind), at, kButtonSize,
                                         {0.93f, 0.94f, 0.96f, 1}, {0.5f, 1});
  GameObject* o = face->gameObject();
  auto* button = o->AddComponent<UiButton>();
  button->targetGraphic.Reset(face);
  o->AddComponent<ButtonTouch>();
  Transform& t = o->transform();
  UiImage* picture = UiFactory::CreateImage(t, "Icon", {-60, 0}, {56, 28}, {1, 1, 1, 1});
  picture->spriteTextureId = icon;
  // The picture takes no pointer hits, so a press on it reaches the button face. The number keys
  // rely on this too: MaterialKeys accepts a key only if the object found at the button's centre
  // is the button itself.
  picture->raycastTarget = false;
  Label(t, "Name", Materials::DisplayName(kind), {29, 10}, {118, 22}, 16)->color = {0.1f, 0.1f, 0.12f, 1};
  price = Label(t, "Price", "", {29, -12}, {118, 20}, 15);
  price->color = {0.15f, 0.35f, 0.15f, 1};
  Label(t, "Key", std::to_string(index + 1), {83, 17}, {14, 16}, 12, TextAnchor::MiddleCenter)->color = {0.4f, 0.4f, 0.45f, 1};

  // Created last so that it covers the face, picture and texts, yet it lets pointer hits through.
  // Its "Locked" text is a child, so switching the lock object on or off takes the text with it.
  UiImage* lock = UiFactory::CreateImage(t, "Lock", {0, 0}, kButtonSize, {0.2f, 0.2f, 0.24f, 0.86f});
  lock->raycastTarget = false;
  lock->gameObject()->SetActive(false);  // the stage's offer shows it (HydraulicButtonControl)
  Label(lock->transform(), "Text", "Locked", {29, 0}, {118, 24}, 16, TextAnchor::MiddleCenter)->color = {0.8f, 0.8f, 0.8f, 1};
  return button;
}

}  // namespace

// The order of creation matters: AllMaterialUI is added before the names and buttons, because the
// loops below fill in its references, and the button listeners capture it.
AllMaterialUI* MaterialPanel::Build(Transform& parent, Vec2 position, Vec2 anchor) {
  Engine& engine = parent.gameObject()->world().engine();
  UiImage* background = UiFactory::CreateImage(parent, "MaterialPanel", position, kSize, kPanelColor, anchor);
  GameObject* root = background->gameObject();
  root->AddComponent<CanvasGroup>();
  Transform& r = root->transform();

  // The selected kind: its picture and one of seven names.
  Label(r, "Title", "Material", {0, 242}, {180, 24}, 18, TextAnchor::MiddleCenter)->color = {0.75f, 0.8f, 0.9f, 1};
  UiImage* target = UiFactory::CreateImage(r, "MaterialUItarget", {-50, 210}, {72, 36}, {1, 1, 1, 1});
  target->raycastTarget = false;
  auto* panel = root->AddComponent<AllMaterialUI>();
  panel->MaterialUItarget.Reset(target);
  // Indexed by the numeric value of MaterialKind, so the order must match the enumeration: Cable
  // is 3 and finds TextCable. A new kind needs an entry here, or the loop below reads past the
  // end.
  Ref<GameObject>* labels[] = {&panel->TextRoad,  &panel->TextBeam1,        &panel->TextBeam2, &panel->TextCable,
                               &panel->TextHydraulic, &panel->TextHydraulicRev, &panel->TextUnlock};
  for (MaterialKind kind : Materials::kAll) {
    // All seven names lie on the same spot beside the picture, so only one of them may be active
    // at a time.
    UiText* name = Label(r, "Text", Materials::DisplayName(kind), {40, 210}, {110, 40}, 16);
    name->color = kTextLight;
    labels[static_cast<int>(kind)]->Reset(name->gameObject());
  }

  // The list has no height; it only marks the line at y 184 from which the frame and the buttons
  // hang by their top edges.
  GameObject* list = UiFactory::CreateObject(r, "Buttons", {0, 184}, {kButtonSize.x, 0}, {0.5f, 0.5f});
  // Created before the buttons so that they are drawn over it. It is 10 wider and 8 taller than a
  // button, which leaves a coloured rim visible around the selected one.
  UiImage* frame = UiFactory::CreateImage(list->transform(), "SelectedFrame", {0, 0}, kButtonSize + Vec2{10, 8},
                                          {1.0f, 0.78f, 0.15f, 1}, {0.5f, 1});
  frame->raycastTarget = false;
  frame->gameObject()->GetComponent<UiRect>()->pivot = {0.5f, 1};
  panel->SelectedFrame.Reset(frame->gameObject());

  auto* offers = root->AddComponent<HydraulicButtonControl>();
  for (MaterialKind kind : Materials::kAll) {
    int i = static_cast<int>(kind);
    // Only the road and the two steels have a separate classic picture. The other kinds reuse the
    // modern id, so the loop makes ten icon textures instead of fourteen.
    bool styled = kind == MaterialKind::Road || kind == MaterialKind::Steel1 || kind == MaterialKind::Steel2;
    int modern = AddIcon(engine, kind, true);
    int classic = styled ? AddIcon(engine, kind, false) : modern;
    UiText* price = nullptr;
    UiButton* button = MaterialButton(list->transform(), kind, i, modern, price);
    // With the pivot at the top centre, the row offset gives the button's upper edge: row 1 spans
    // y -60 to -114.
    button->gameObject()->GetComponent<UiRect>()->pivot = {0.5f, 1};
    // The captures are copies because the listener outlives this loop, in which `kind` changes
    // with each pass.
    button->onClick.AddListener([panel, kind] { panel->Choose(kind); });
    panel->Buttons[static_cast<size_t>(i)].Reset(button->gameObject());
    panel->Prices[static_cast<size_t>(i)].Reset(price);
    // Hands each picture id to its field. The kinds that a stage may withhold also register their
    // button with `offers`; road and steel 1 do not, since IsOffered is true for them on every
    // stage.
    switch (kind) {
      case MaterialKind::Road: panel->MaterialUIRoadMdn = modern, panel->MaterialUIRoadCls = classic; break;
      case MaterialKind::Steel1: panel->MaterialUIbeam1Mdn = modern, panel->MaterialUIbeam1Cls = classic; break;
      case MaterialKind::Steel2:
        panel->MaterialUIbeam2Mdn = modern, panel->MaterialUIbeam2Cls = classic;
        offers->Beam2.Reset(button);
        break;
      case MaterialKind::Cable: panel->MaterialUICable = modern, offers->Cable.Reset(button); break;
      case MaterialKind::Hydraulic: panel->MaterialUIHydraulic = modern, offers->HydroUp.Reset(button); break;
      case MaterialKind::RevHydraulic: panel->MaterialUIHydraulicRev = modern, offers->HydroDown.Reset(button); break;
      case MaterialKind::Unlock: panel->MaterialUIUnlock = modern, offers->Unlock.Reset(button->gameObject()); break;
    }
  }
  panel->Modern = AddPlain(engine, {255, 255, 255, 255});
  panel->Classic = AddPlain(engine, {235, 215, 190, 255});

  // The look of beams and panel: modern or classic, used from the next stage on.
  auto* style = root->AddComponent<StyleManager>();
  UiToggle* classic = UiFactory::CreateToggle(r, "ClassicStyle", "Classic look", {0, -246}, {180, 26});
  // Set before the listener is attached, so showing the saved style does not write it back to the
  // store. A saved value of 2 or more turns the switch on.
  classic->SetIsOn(SavedProgress::Of(engine).GetInt(StyleManager::kKey) >= 2, false);
  classic->onValueChanged.AddListener([style](bool on) { style->SetIntStyle(on ? StyleManager::kClassic : StyleManager::kModern); });
  return panel;
}

}  // namespace tw
