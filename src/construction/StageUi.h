#pragma once
#include <string>

#include "platform/math/Color.h"

namespace tw {

class Engine;
class GameObject;

/// The stage controller's few writes to the screens' widgets, in one place: each helper
/// does nothing when the object lacks the widget.
namespace StageUi {
void SetText(GameObject* object, const std::string& text);
void SetSliderMax(GameObject* object, float max);
void SetSliderValue(GameObject* object, float value);
float SliderValue(const GameObject* object);
void SetImageColor(GameObject* object, Color color);
/// The pointer is over an interactive widget (a press there is not a press on the world).
bool PointerOverUi(Engine& engine);
void ClearCanvasAlpha(GameObject* object);
void FadeInCanvas(GameObject* object);
/// Hides the image on the object and the text on its child 0.
void HidePanel(GameObject* object);
/// Starts or stops the audio source on the object.
void PlaySource(GameObject* object, bool play);
}  // namespace StageUi

}  // namespace tw
