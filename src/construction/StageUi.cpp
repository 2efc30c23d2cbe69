/*
 * Applies the stage controller's writes to the widgets on its screens. The widget helpers look the
 * component up anew on each call and store nothing, so they need no set-up and no order of calls.
 * Only the widget may be missing: the object passed in must exist.
 */
#include "construction/StageUi.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace tw {

void StageUi::SetText(GameObject* object, const std::string& text) {
  if (auto* t = object->GetComponent<UiText>()) t->set_text(text);
}

void StageUi::SetSliderMax(GameObject* object, float max) {
  if (auto* s = object->GetComponent<UiSlider>()) s->set_maxValue(max);
}

void StageUi::SetSliderValue(GameObject* object, float value) {
  if (auto* s = object->GetComponent<UiSlider>()) s->set_value(value);
}

// A missing slider also reads as 0, so the result alone does not tell it from a slider standing at
// 0.
float StageUi::SliderValue(const GameObject* object) {
  auto* s = object->GetComponent<UiSlider>();
  return s ? s->value() : 0;
}

void StageUi::SetImageColor(GameObject* object, Color color) {
  if (auto* image = object->GetComponent<UiImage>()) image->color = color;
}

// Asks where the press began, and answers false when the engine has no UiSystem.
bool StageUi::PointerOverUi(Engine& engine) {
  auto* ui = engine.GetSystem<UiSystem>();
  return ui && ui->PointerWentDownOnUI();
}

void StageUi::ClearCanvasAlpha(GameObject* object) {
  if (auto* group = object->GetComponent<CanvasGroup>()) group->alpha = 0;
}

// Sets full opacity in one step, not over time.
void StageUi::FadeInCanvas(GameObject* object) {
  if (auto* group = object->GetComponent<CanvasGroup>()) group->alpha = 1;
}

// Disables the two components without changing the active state of either object.
void StageUi::HidePanel(GameObject* object) {
  if (auto* image = object->GetComponent<UiImage>()) image->set_enabled(false);
  if (Transform* child = object->transform().GetChild(0))
    if (auto* text = child->gameObject()->GetComponent<UiText>()) text->set_enabled(false);
}

void StageUi::PlaySource(GameObject* object, bool play) {
  if (auto* source = object->GetComponent<AudioSource>()) {
    if (play)
      source->Play();
    else
      source->Stop();
  }
}

}  // namespace tw
