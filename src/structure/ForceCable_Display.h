#pragma once
#include "platform/engine/Component.h"
#include "platform/render/TextMesh.h"

namespace tw {

class BridgeBeam;
class ForceCable;

/// A cable's load as a number beside it (only where the template sets `IsCalculate`).
class ForceCable_Display : public Behaviour<ForceCable_Display> {
 public:
  bool IsCalculate = false;
  Ref<ForceCable> _cable;
  Ref<TextMesh> _valueText;
  Ref<BridgeBeam> _beam;

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(_cable);
    v(_valueText);
    v(_beam);
  }
};

}  // namespace tw
