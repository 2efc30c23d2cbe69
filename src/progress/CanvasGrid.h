#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The building grid drawn behind the joint points: shown while building, hidden in the
/// test run, and shifted 2 m to the right on the stages whose layout needs it.
class CanvasGrid : public Behaviour<CanvasGrid> {
 public:
  Ref<GameObject> grid;                 ///< the grid's visual object
  std::array<bool, 128> stageGridData{};  ///< per stage index: shift the grid

  void Awake() override;
  void Update() override;
  void ApplyGridPosition(int levelIndex);
  void VisitRefs(RefVisitor& v) override { v(grid); }
};

}  // namespace tw
