#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class Canvas;

/// The lesson's input blockers on "Tutorial_Control": eleven full-screen covers, each with
/// one opening over what its step wants pressed. A press anywhere else lands on the cover
/// and goes nowhere (the real hit-testing stops it there), and the cover dims what is shut.
/// Exactly one shows at a time; the first shows when the blockers are built.
class BlockingUIControl : public Behaviour<BlockingUIControl> {
 public:
  static constexpr int kCount = 11;
  /// Where a blocker's opening is, followed every frame (the view and the layout can move).
  struct Opening {
    std::string widget;      ///< around this named widget, or
    bool firstBeam = false;  ///< around the first placed beam, or
    Vec2 marginMin{}, marginMax{};  ///< the screen less these margins (canvas units), left/bottom and right/top
  };

  // ----- template -----
  std::array<Ref<GameObject>, kCount> Block;  ///< Block1 … Block11, each with its four panes
  std::array<Opening, kCount> openings;       ///< Block1's at [0]
  Ref<Canvas> canvas;                         ///< for screen-to-canvas units
  float padding = 10;                         ///< canvas units of opening around a widget or beam

  // ----- run-time state -----
  int shown = 0;  ///< the blocker showing (1 … 11), 0 for none

  /// Shows blocker `n` (1 … 11) and hides the other ten; any other number hides all.
  void BlockingUI(int n);
  void ClearBlocking() { BlockingUI(0); }
  /// The opening of blocker `n` on screen now, in pixels; false when its target is not there.
  bool OpeningOf(int n, Vec2& min, Vec2& max);

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Place(GameObject* block, Vec2 min, Vec2 max);
};

}  // namespace tw
