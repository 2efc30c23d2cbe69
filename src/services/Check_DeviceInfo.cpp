/*
 * Copies memory size and quality class from the FrameRateManager once at Start and writes them to
 * the two texts, where set.
 */
#include "services/Check_DeviceInfo.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "services/FrameRateManager.h"

namespace tw {

void Check_DeviceInfo::Start() {
  if (!_frameRateManager) _frameRateManager.Reset(engine().world().FindObjectOfType<FrameRateManager>());
  if (!_frameRateManager) return;
  // Taken once: values the manager sets after this Start are not shown.
  systemMemorySize = _frameRateManager->systemMemorySize;
  Quality = _frameRateManager->Quality;
  if (_memoryText) _memoryText->set_text("Memory: " + std::to_string(systemMemorySize) + " MB");
  if (_QualityText) _QualityText->set_text("Q_Class : " + std::to_string(Quality));
}

void Check_DeviceInfo::VisitRefs(RefVisitor& v) {
  v(_memoryText);
  v(_QualityText);
  v(_frameRateManager);
}

}  // namespace tw
