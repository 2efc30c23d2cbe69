/*
 * Assembles widgets as small object trees: each object gets a UiRect first, then its image or
 * text, and the widget component goes on the root with Refs to the parts it drives. The composite
 * builders reuse the simpler ones for the root and add inner children directly through the World.
 * Nothing here computes screen positions; the rects hold anchors and offsets that the UI system's
 * layout pass resolves.
 */
#include "platform/ui/UiFactory.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace tw {

namespace {

UiRect* AddRect(GameObject& o, Vec2 position, Vec2 size, Vec2 anchor) {
  auto* r = o.AddComponent<UiRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

// The pivot stays centred, so a negative sizeDelta of twice the inset leaves that inset on each
// side: {6, 2} in a 160 by 40 parent gives 148 by 36.
UiRect* AddStretched(GameObject& o, Vec2 inset = {0, 0}) {
  auto* r = o.AddComponent<UiRect>();
  r->Stretch();
  r->sizeDelta = inset * -2.0f;
  return r;
}

}  // namespace

Canvas* UiFactory::CreateCanvas(World& world, std::string name, Vec2 referenceResolution, int sortOrder) {
  GameObject* o = world.CreateObject(std::move(name));
  o->AddComponent<UiRect>();
  auto* c = o->AddComponent<Canvas>();
  c->referenceResolution = referenceResolution;
  c->sortOrder = sortOrder;
  return c;
}

GameObject* UiFactory::CreateObject(Transform& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor) {
  GameObject* o = parent.gameObject()->world().CreateObject(std::move(name), &parent);
  AddRect(*o, position, size, anchor);
  return o;
}

UiImage* UiFactory::CreateImage(Transform& parent, std::string name, Vec2 position, Vec2 size, Color color, Vec2 anchor) {
  GameObject* o = CreateObject(parent, std::move(name), position, size, anchor);
  auto* im = o->AddComponent<UiImage>();
  im->color = color;
  return im;
}

UiText* UiFactory::CreateText(Transform& parent, std::string name, std::string text, Vec2 position, Vec2 size,
                              float fontSize, Vec2 anchor) {
  GameObject* o = CreateObject(parent, std::move(name), position, size, anchor);
  auto* t = o->AddComponent<UiText>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  return t;
}

UiButton* UiFactory::CreateButton(Transform& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                                  Vec2 anchor) {
  UiImage* face = CreateImage(parent, std::move(name), position, size, Color{0.92f, 0.92f, 0.95f, 1}, anchor);
  GameObject* o = face->gameObject();
  auto* b = o->AddComponent<UiButton>();
  // The button's state tint multiplies this image's own colour, so the face colour survives hover
  // and press.
  b->targetGraphic.Reset(face);
  GameObject* text = o->world().CreateObject("Text", &o->transform());
  AddStretched(*text, {6, 2});
  auto* t = text->AddComponent<UiText>();
  t->text = std::move(label);
  // Half the height, up to 28: a height of 40 gives 20, and 56 or more gives 28.
  t->fontSize = std::min(size.y * 0.5f, 28.0f);
  return b;
}

UiToggle* UiFactory::CreateToggle(Transform& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                                  Vec2 anchor) {
  GameObject* o = CreateObject(parent, std::move(name), position, size, anchor);
  World& w = o->world();
  float box = size.y;
  GameObject* bg = w.CreateObject("Background", &o->transform());
  // Anchored to the left middle with a centred pivot, so half a box of offset puts the left edges
  // flush.
  AddRect(*bg, {box * 0.5f, 0}, {box, box}, {0, 0.5f});
  auto* bgImage = bg->AddComponent<UiImage>();
  bgImage->color = {0.92f, 0.92f, 0.95f, 1};
  GameObject* mark = w.CreateObject("Checkmark", &bg->transform());
  AddStretched(*mark, {box * 0.2f, box * 0.2f});
  auto* markImage = mark->AddComponent<UiImage>();
  markImage->color = {0.15f, 0.55f, 0.25f, 1};
  GameObject* lbl = w.CreateObject("Label", &o->transform());
  auto* lr = AddStretched(*lbl);
  // Shifting by 0.6 boxes and shrinking by 1.2 moves only the left edge: with box 30 and width
  // 200, the label spans 36 to 200.
  lr->anchoredPosition = {box * 0.6f, 0};
  lr->sizeDelta = {-box * 1.2f, 0};
  auto* t = lbl->AddComponent<UiText>();
  t->text = std::move(label);
  t->fontSize = std::min(size.y * 0.6f, 28.0f);
  t->alignment = TextAnchor::MiddleLeft;
  t->color = {0.95f, 0.95f, 0.95f, 1};
  auto* tg = o->AddComponent<UiToggle>();
  tg->targetGraphic.Reset(bgImage);
  tg->graphic.Reset(markImage);
  // A disabled image is not drawn, so the mark starts in step with the toggle.
  markImage->set_enabled(tg->isOn);
  return tg;
}

UiSlider* UiFactory::CreateSlider(Transform& parent, std::string name, Vec2 position, Vec2 size, float minValue,
                                  float maxValue, Vec2 anchor) {
  GameObject* o = CreateObject(parent, std::move(name), position, size, anchor);
  World& w = o->world();
  GameObject* bg = w.CreateObject("Background", &o->transform());
  // A quarter off top and bottom leaves a bar half the slider's height; the fill area matches it.
  AddStretched(*bg, {0, size.y * 0.25f});
  bg->AddComponent<UiImage>()->color = {0.3f, 0.3f, 0.35f, 1};

  GameObject* fillArea = w.CreateObject("Fill Area", &o->transform());
  AddStretched(*fillArea, {0, size.y * 0.25f});
  GameObject* fill = w.CreateObject("Fill", &fillArea->transform());
  UiRect* fillRect = AddStretched(*fill);
  fill->AddComponent<UiImage>()->color = {0.3f, 0.75f, 0.35f, 1};

  GameObject* handleArea = w.CreateObject("Handle Slide Area", &o->transform());
  AddStretched(*handleArea);
  GameObject* handle = w.CreateObject("Handle", &handleArea->transform());
  UiRect* handleRect = AddRect(*handle, {0, 0}, {size.y, 0}, {0, 0});
  // Stretches the handle to its area's full height; UiSlider moves only the x anchors.
  handleRect->anchorMax = {0, 1};
  auto* handleImage = handle->AddComponent<UiImage>();
  handleImage->color = {0.95f, 0.95f, 0.95f, 1};

  auto* s = o->AddComponent<UiSlider>();
  s->targetGraphic.Reset(handleImage);
  s->fillRect.Reset(fillRect);
  s->handleRect.Reset(handleRect);
  s->minValue = minValue;
  s->maxValue = maxValue;
  // Needs the refs and limits set first, as it clamps to the limits and places the fill and
  // handle. Under the default limits of 0 to 1, a minimum of 5 would be stored as 1.
  s->SetValueWithoutNotify(minValue);
  return s;
}

}  // namespace tw
