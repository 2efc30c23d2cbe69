#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Keyboard shortcuts for the material panel: 1 road, 2 steel 1, 3 steel 2, 4 cable,
/// 5 hydraulic ram, 6 reversed ram, 7 hinge-mark tool. A key for a kind the stage does not
/// offer does nothing, as its locked button does; nor does a key whose button is covered
/// (a dialog, or a lesson step that shuts the panel).
class MaterialKeys : public Behaviour<MaterialKeys> {
 public:
  void Update() override;
};

}  // namespace tw
