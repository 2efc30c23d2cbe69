#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Alternatif_CanvasDisp;

/// The building screen's hint toggle, press-counted (odd = on): shows the hint picture over
/// the grid and its on-indicator. On a stage without a picture the toggle still flips, and
/// `NoHint` tells the player there is none instead of showing nothing.
class SingleBarHint : public Behaviour<SingleBarHint> {
 public:
  // ----- template -----
  Ref<GameObject> Bar;     ///< the toggle's on-indicator
  Ref<GameObject> NoHint;  ///< the "no hint for this stage" note

  // ----- run-time state -----
  float Check = 0;                         ///< presses counted, a whole number
  bool Active = false;                     ///< the hint is on
  Ref<GameObject> HintObject;              ///< the hint picture (the object carrying `ColorLerp`)
  Ref<GameObject> D_Canvas;                ///< "D_CanvasDisp"
  Ref<Alternatif_CanvasDisp> canvasScript; ///< its hub

  /// The hint button's press.
  void Call();
  /// Switches the hint off (a stage opening).
  void ResetHintState();
  void Pause_Resume();

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void FindPicture();
};

}  // namespace tw
