#include "screens/ColorLerp.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace tw {

void ColorLerp::Start() {
  startPos = 100;
  endPos = 175;
}

void ColorLerp::Update() {
  float s = (std::sin(static_cast<float>(engine().clock().time()) * Adjust) + 1) * 0.5f;
  Speed = s;
  Speed2 = static_cast<int>(endPos + (startPos - endPos) * std::clamp(s, 0.0f, 1.0f));
  float alpha = static_cast<float>(static_cast<unsigned char>(Speed2)) / 255.0f;
  for (SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sprite->color = {1, 1, 1, alpha};
  bool building = !(BridgeSetup::Instance && BridgeSetup::Instance->OnOff2);
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject()->SetActive(building);
}

}  // namespace tw
