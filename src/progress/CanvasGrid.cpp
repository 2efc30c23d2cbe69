#include "progress/CanvasGrid.h"

#include <algorithm>

#include "construction/BridgeSetup.h"

namespace tw {

void CanvasGrid::Awake() {
  stageGridData.fill(false);
  for (int i = 1; i <= 10; ++i) stageGridData[static_cast<size_t>(i)] = true;   // 1B … 2C
  for (int i = 24; i <= 31; ++i) stageGridData[static_cast<size_t>(i)] = true;  // 4A … 4H
}

void CanvasGrid::ApplyGridPosition(int levelIndex) {
  if (!grid) return;
  levelIndex = std::clamp(levelIndex, 0, 127);
  Vec3 p = grid->transform().position();
  p.x = stageGridData[static_cast<size_t>(levelIndex)] ? 2.0f : 0.0f;
  grid->transform().set_position(p);
}

void CanvasGrid::Update() {
  if (!grid) return;
  bool building = !(BridgeSetup::Instance && BridgeSetup::Instance->OnOff2);
  if (grid->activeSelf() != building) grid->SetActive(building);
}

}  // namespace tw
