/*
 * Keeps the building grid in step with the stage and the player's choice. Button clicks and the
 * saved value meet in ApplyLevel, which colours the material, while Update follows the test-run
 * flag frame by frame. ApplyGridPosition is called from outside when a stage is placed and reads
 * the table that Awake fills.
 */
#include "progress/CanvasGrid.h"

#include <algorithm>

#include "construction/BridgeSetup.h"
#include "platform/render/MeshRenderer.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {

void CanvasGrid::Awake() {
  stageGridData.fill(false);
  for (int i = 1; i <= 10; ++i) stageGridData[static_cast<size_t>(i)] = true;   // 1B … 2C
  for (int i = 24; i <= 31; ++i) stageGridData[static_cast<size_t>(i)] = true;  // 4A … 4H
}

const MethodTable* CanvasGrid::Methods() const {
  static const MethodTable table = MakeMethods<CanvasGrid>({{"Klik", &CanvasGrid::Klik}});
  return &table;
}

void CanvasGrid::Start() {
  if (Click) ApplyLevel(SavedProgress::Of(engine()).GetFloat(SaveKeys::kGrid));
}

void CanvasGrid::Klik() {
  SavedProgress progress = SavedProgress::Of(engine());
  float now = progress.GetFloat(SaveKeys::kGrid);
  if (now != 0 && now != 1 && now != 2) return;  // an unknown stored level is left alone
  float next = now == 2 ? 0.0f : now + 1;
  progress.SetFloat(SaveKeys::kGrid, next);
  ApplyLevel(next);
  Click = false;
}

void CanvasGrid::ApplyLevel(float level) {
  // Main and secondary line colours by level: grey 0.55 / 0.7, grey 0.7 / 0.8, white / white.
  static constexpr float kMain[] = {0.55f, 0.7f, 1.0f}, kSecondary[] = {0.7f, 0.8f, 1.0f};
  if (level != 0 && level != 1 && level != 2) return;
  // Stored before the renderer is looked up, so level() reports the choice even when there is no
  // grid to colour.
  level_ = level;
  int i = static_cast<int>(level);
  auto* renderer = grid ? grid->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer) return;
  renderer->material().SetColor("_MainColor", {kMain[i], kMain[i], kMain[i], 1});
  renderer->material().SetColor("_SecondaryColor", {kSecondary[i], kSecondary[i], kSecondary[i], 1});
}

void CanvasGrid::ApplyGridPosition(int levelIndex) {
  if (!grid) return;
  // The table has 128 entries, so an index such as 200 reads entry 127 instead of running past the
  // end.
  levelIndex = std::clamp(levelIndex, 0, 127);
  Vec3 p = grid->transform().position();
  p.x = stageGridData[static_cast<size_t>(levelIndex)] ? 2.0f : 0.0f;
  grid->transform().set_position(p);
}

void CanvasGrid::Update() {
  if (!grid) return;
  // With no BridgeSetup instance the grid counts as being in building mode and is shown.
  bool building = !(BridgeSetup::Instance && BridgeSetup::Instance->OnOff2);
  if (grid->activeSelf() != building) grid->SetActive(building);
}

}  // namespace tw
