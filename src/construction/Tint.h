#pragma once
#include "platform/math/Color.h"

namespace tw {

class GameObject;

/// The colour of an object's look (its renderer's material), read and written in one place.
namespace Tint {
Color Get(const GameObject* object);
void Set(GameObject* object, Color color);
/// Shows or hides every renderer on the object and below it.
void SetRenderersEnabled(GameObject* object, bool enabled);
}  // namespace Tint

}  // namespace tw
