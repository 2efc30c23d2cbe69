#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The style-dependent start picture of the building screen: its image shows `Classic` when
/// the saved style is classic, else `Modern`; read at creation and whenever a stage is ready.
class MaterialStartUI : public Behaviour<MaterialStartUI> {
 public:
  // ----- template -----
  int Classic = 0, Modern = 0;  ///< texture ids

  void UpdateStyleUI();
  void Start() override { UpdateStyleUI(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw
