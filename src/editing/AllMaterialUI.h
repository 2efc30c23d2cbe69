#pragma once
#include <array>

#include "editing/MaterialKind.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiImage;
class UiText;

/// The material panel: shows which kind the next beam will be (its picture and name), marks
/// its button, and keeps the price labels right for the stage. The buttons call Choose.
/// The panel stays in the gameplay scene across stages and follows each one as it loads.
class AllMaterialUI : public Behaviour<AllMaterialUI> {
 public:
  // ----- template -----
  int Classic = 0, Modern = 0;  ///< panel background pictures (texture ids) per style
  Ref<UiImage> MaterialUItarget;  ///< the picture of the selected kind
  int MaterialUIRoadCls = 0, MaterialUIRoadMdn = 0, MaterialUIbeam1Cls = 0, MaterialUIbeam1Mdn = 0,
      MaterialUIbeam2Cls = 0, MaterialUIbeam2Mdn = 0;  ///< texture ids
  int MaterialUICable = 0, MaterialUIHydraulic = 0, MaterialUIHydraulicRev = 0, MaterialUIUnlock = 0;
  Ref<GameObject> TextRoad, TextBeam1, TextBeam2, TextCable, TextHydraulic, TextHydraulicRev, TextUnlock;
  std::array<Ref<GameObject>, 7> Buttons;  ///< in MaterialKind order
  std::array<Ref<UiText>, 7> Prices;       ///< "100 / m" under each button's name
  Ref<GameObject> SelectedFrame;           ///< drawn behind the selected kind's button

  // ----- run-time state -----
  bool ModernStyle = true;

  /// Reads the style and shows road as selected (at creation and when a stage is ready).
  void ResetUIKeRoad();
  void ChangeUIroad();
  void ChangeUIbeam1();
  void ChangeUIbeam2();
  void ChangeUICable();
  void ChangeUIHydraulic();
  void ChangeUIHydraulicRev();
  void ChangeUnlock();
  /// The matching ChangeUI… for `kind`.
  void ShowKind(MaterialKind kind);
  /// A material button (or its key): selects the kind when the stage offers it, with the
  /// click sound, and lets the joint points take presses again. False when not offered.
  bool Choose(MaterialKind kind);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void ShowOnlyLabel(const Ref<GameObject>& label);
  void MarkButton(MaterialKind kind);
  void RefreshPrices();
};

}  // namespace tw
