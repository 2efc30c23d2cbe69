#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The menu's fixed setting: the engine paces at 60 frames per second and draws every
/// 2nd frame (and any frame with input, as in a stage).
class FPS_MainMenu : public Behaviour<FPS_MainMenu> {
 public:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tw
