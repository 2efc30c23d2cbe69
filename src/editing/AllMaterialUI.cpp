/*
 * Drives the material panel from the stage and the saved style. A choice enters through Choose,
 * which updates the stage and then the display; the ChangeUI methods alone change only the
 * picture, label and frame. When a stage becomes ready, the panel rereads the style and prices and
 * goes back to showing road. Buttons and Prices are indexed by the numeric value of MaterialKind,
 * so their order must match the enum. Every frame, Update hides or shows the panel by whether the
 * test run is on.
 */
#include "editing/AllMaterialUI.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/AudioManager.h"
#include "services/Language/Localization.h"

namespace tw {

void AllMaterialUI::VisitRefs(RefVisitor& v) {
  v(MaterialUItarget);
  for (Ref<GameObject>* r : {&TextRoad, &TextBeam1, &TextBeam2, &TextCable, &TextHydraulic, &TextHydraulicRev,
                             &TextUnlock, &SelectedFrame})
    v(*r);
  for (auto& b : Buttons) v(b);
  for (auto& p : Prices) v(p);
}

const MethodTable* AllMaterialUI::Methods() const {
  static const MethodTable table = MakeMethods<AllMaterialUI>({
      {"ResetUIKeRoad", &AllMaterialUI::ResetUIKeRoad},
      {"ChangeUIroad", &AllMaterialUI::ChangeUIroad},
      {"ChangeUIbeam1", &AllMaterialUI::ChangeUIbeam1},
      {"ChangeUIbeam2", &AllMaterialUI::ChangeUIbeam2},
      {"ChangeUICable", &AllMaterialUI::ChangeUICable},
      {"ChangeUIHydraulic", &AllMaterialUI::ChangeUIHydraulic},
      {"ChangeUIHydraulicRev", &AllMaterialUI::ChangeUIHydraulicRev},
      {"ChangeUnlock", &AllMaterialUI::ChangeUnlock},
  });
  return &table;
}

// Covers a stage that was ready before this panel subscribed, for which no further event would
// come.
void AllMaterialUI::Start() { ResetUIKeRoad(); }

// The handler captures `this`, so OnDisable has to remove it under the same key; otherwise the
// event could call into a panel that is gone.
void AllMaterialUI::OnEnable() {
  BridgeSetup::OnLevelReady.Subscribe(this, [this] { ResetUIKeRoad(); });
}

void AllMaterialUI::OnDisable() { BridgeSetup::OnLevelReady.Unsubscribe(this); }

void AllMaterialUI::Update() {
  // Materials are chosen while building; during the test run the panel steps aside.
  if (auto* group = gameObject()->GetComponent<CanvasGroup>()) {
    // Without a stage the panel counts as building and stays visible.
    bool running = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
    group->alpha = running ? 0 : 1;
    // Alpha alone would leave an invisible panel still catching presses meant for the world.
    group->blocksRaycasts = !running;
  }
}

void AllMaterialUI::ResetUIKeRoad() {
  int style = SavedProgress::Of(engine()).GetInt(SaveKeys::kStyle);
  // Styles 0 and 1 are modern, 2 and above classic. ModernStyle must be set before ChangeUIroad
  // below, which picks its picture by it.
  ModernStyle = style < 2;
  if (auto* own = gameObject()->GetComponent<UiImage>()) own->spriteTextureId = style > 1 ? Classic : Modern;
  RefreshPrices();
  ChangeUIroad();
}

void AllMaterialUI::RefreshPrices() {
  BridgeSetup* stage = BridgeSetup::Instance;
  if (!stage) return;
  for (MaterialKind kind : Materials::kAll) {
    UiText* label = Prices[static_cast<size_t>(kind)].get();
    if (!label) continue;
    // The price is optional: 99.6 is shown as "100 / m", while a kind without a price gets the
    // translated hinge text instead.
    auto price = Materials::PricePerMetre(*stage, kind);
    label->set_text(price ? std::to_string(std::lround(*price)) + " / m" : Tr(engine(), "marks a hinge"));
  }
}

// Labels are matched by address, not by the object they refer to, so the argument must be one of
// the members listed here. A copy of a Ref would match none and hide them all.
void AllMaterialUI::ShowOnlyLabel(const Ref<GameObject>& label) {
  for (const Ref<GameObject>* t : {&TextRoad, &TextBeam1, &TextBeam2, &TextCable, &TextHydraulic, &TextHydraulicRev,
                                   &TextUnlock})
    if (*t) (*t)->SetActive(t == &label);
}

// Does nothing when the frame, the button or either UiRect is missing, so the frame then stays
// where it was.
void AllMaterialUI::MarkButton(MaterialKind kind) {
  GameObject* button = Buttons[static_cast<size_t>(kind)].get();
  auto* frame = SelectedFrame ? SelectedFrame->GetComponent<UiRect>() : nullptr;
  auto* target = button ? button->GetComponent<UiRect>() : nullptr;
  if (!frame || !target) return;
  // Centred on the button, whatever the two pivots and sizes.
  frame->anchorMin = target->anchorMin;
  // With equal anchors, both anchored positions are measured from the same reference, provided the
  // two rects share a parent.
  frame->anchorMax = target->anchorMax;
  Vec2 grow = frame->sizeDelta - target->sizeDelta;
  // The first offset makes up for the size difference, the second for the pivot difference. With a
  // 100 x 50 button, pivot (0, 0), and a 110 x 60 frame, pivot (0.5, 0.5), they are (0, 0) and
  // (50, 25), which puts the frame's pivot on the button's centre.
  frame->anchoredPosition = target->anchoredPosition + Vec2{(frame->pivot.x - 0.5f) * grow.x, (frame->pivot.y - 0.5f) * grow.y} +
                            Vec2{(frame->pivot.x - target->pivot.x) * target->sizeDelta.x,
                                 (frame->pivot.y - target->pivot.y) * target->sizeDelta.y};
  SelectedFrame->SetActive(true);
}

namespace {
void SetPicture(UiImage* image, int sprite) {
  if (image) image->spriteTextureId = sprite;
}
}  // namespace

void AllMaterialUI::ChangeUIroad() {
  SetPicture(MaterialUItarget.get(), ModernStyle ? MaterialUIRoadMdn : MaterialUIRoadCls);
  ShowOnlyLabel(TextRoad);
  MarkButton(MaterialKind::Road);
}

void AllMaterialUI::ChangeUIbeam1() {
  SetPicture(MaterialUItarget.get(), ModernStyle ? MaterialUIbeam1Mdn : MaterialUIbeam1Cls);
  ShowOnlyLabel(TextBeam1);
  MarkButton(MaterialKind::Steel1);
}

void AllMaterialUI::ChangeUIbeam2() {
  SetPicture(MaterialUItarget.get(), ModernStyle ? MaterialUIbeam2Mdn : MaterialUIbeam2Cls);
  ShowOnlyLabel(TextBeam2);
  MarkButton(MaterialKind::Steel2);
}

// The kinds below have one look in both styles. Their picture replaces the previous one: a
// cable chosen under a steel picture would tell the player the wrong material.
void AllMaterialUI::ChangeUICable() {
  SetPicture(MaterialUItarget.get(), MaterialUICable);
  ShowOnlyLabel(TextCable);
  MarkButton(MaterialKind::Cable);
}

void AllMaterialUI::ChangeUIHydraulic() {
  SetPicture(MaterialUItarget.get(), MaterialUIHydraulic);
  ShowOnlyLabel(TextHydraulic);
  MarkButton(MaterialKind::Hydraulic);
}

void AllMaterialUI::ChangeUIHydraulicRev() {
  SetPicture(MaterialUItarget.get(), MaterialUIHydraulicRev);
  ShowOnlyLabel(TextHydraulicRev);
  MarkButton(MaterialKind::RevHydraulic);
}

void AllMaterialUI::ChangeUnlock() {
  SetPicture(MaterialUItarget.get(), MaterialUIUnlock);
  ShowOnlyLabel(TextUnlock);
  MarkButton(MaterialKind::Unlock);
}

// Changes the display only; the stage's selected kind is set in Choose. A new MaterialKind needs a
// case here, as there is no default.
void AllMaterialUI::ShowKind(MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Road: ChangeUIroad(); break;
    case MaterialKind::Steel1: ChangeUIbeam1(); break;
    case MaterialKind::Steel2: ChangeUIbeam2(); break;
    case MaterialKind::Cable: ChangeUICable(); break;
    case MaterialKind::Hydraulic: ChangeUIHydraulic(); break;
    case MaterialKind::RevHydraulic: ChangeUIHydraulicRev(); break;
    case MaterialKind::Unlock: ChangeUnlock(); break;
  }
}

bool AllMaterialUI::Choose(MaterialKind kind) {
  BridgeSetup* stage = BridgeSetup::Instance;
  // Leaves before anything changes, so a refused kind keeps the old selection and display and
  // makes no click.
  if (!stage || !Materials::IsOffered(*stage, kind)) return false;
  Materials::Select(*stage, kind);
  ShowKind(kind);
  if (auto* audio = gameObject()->world().FindObjectOfType<AudioManager>()) audio->ButtonClick();
  stage->AllowDraw();
  return true;
}

}  // namespace tw
