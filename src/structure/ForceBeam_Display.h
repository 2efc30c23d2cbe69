#pragma once
#include "platform/engine/Component.h"
#include "platform/render/TextMesh.h"

namespace tw {

class MaterialSteel1;

/// A steel beam's load as a number beside it (only where the template asks for it with
/// `IsCalculate`; otherwise the label removes itself when the beam is made).
class ForceBeam_Display : public Behaviour<ForceBeam_Display> {
 public:
  bool IsCalculate = false;
  Ref<MaterialSteel1> _Beam;
  Ref<TextMesh> Value_text;
  int Value_Force = 0;  ///< load × 50, shown

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(_Beam);
    v(Value_text);
  }
};

}  // namespace tw
