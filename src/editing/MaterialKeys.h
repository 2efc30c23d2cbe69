#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Keyboard shortcuts for the beam kinds while the material panel is not on screen:
/// 1 road, 2 steel 1, 3 steel 2, 4 cable, 5 hydraulic ram, 6 reversed ram, 7 hinge-mark tool.
class MaterialKeys : public Behaviour<MaterialKeys> {
 public:
  void Update() override;
};

}  // namespace tw
