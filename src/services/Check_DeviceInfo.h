#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class FrameRateManager;
class UiText;

/// The diagnostics panel's memory and device-class lines.
class Check_DeviceInfo : public Behaviour<Check_DeviceInfo> {
 public:
  Ref<UiText> _memoryText, _QualityText;
  int systemMemorySize = 0;
  int Quality = 0;
  Ref<FrameRateManager> _frameRateManager;

  void Start() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
