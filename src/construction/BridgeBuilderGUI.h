#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace tw {

class Engine;

/// The debug strip on the main camera: "Test Bridge" / "Back to Draw", "Slow Time", and the
/// over-budget notice. Its Play and Draw are what the stage screens call too.
class BridgeBuilderGUI : public Behaviour<BridgeBuilderGUI> {
 public:
  /// The strip at the top of the screen: presses inside it never reach the world, whether
  /// or not the strip is drawn. Computed once, from the first screen size seen.
  static Rect windowRect(const Engine& engine);
  /// The primary button went down this frame inside `windowRect` (y measured from the top).
  static bool ClickedOnGUI(Engine& engine);

  bool timeToggle = false;
  bool displayOverBudgetError = false;
  int timerToDisplay = 120;  ///< GUI passes the notice stays up
  int timer = 0;
  bool pause = false;

  void Play();
  void Draw();
  void Pause();
  void Resume();
  void start() { pause = false; }
  void DisplayOverBudgetError();
  void OnGUI() override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
