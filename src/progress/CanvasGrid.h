#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The building grid drawn behind the joint points: shown while building, hidden in the
/// test run, and shifted 2 m to the right on the stages whose layout needs it. The grid
/// button cycles its contrast through three saved levels ("Grid": 0, 1, 2).
class CanvasGrid : public Behaviour<CanvasGrid> {
 public:
  Ref<GameObject> grid;                 ///< the grid's visual object
  std::array<bool, 128> stageGridData{};  ///< per stage index: shift the grid
  bool Click = false;                   ///< apply the saved level at creation too

  void Awake() override;
  void Start() override;
  /// The grid button: the next contrast level, saved and applied.
  void Klik();
  /// Colours the grid for a level (0 faint … 2 white); other values change nothing.
  void ApplyLevel(float level);
  const MethodTable* Methods() const override;
  void Update() override;
  void ApplyGridPosition(int levelIndex);
  void VisitRefs(RefVisitor& v) override { v(grid); }
  float level() const { return level_; }

 private:
  float level_ = -1;  // the level applied last, -1 before any
};

}  // namespace tw
