#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace tw {

class Engine;

/// The developer's strip on the main camera: "Test Bridge" / "Back to Draw", "Slow Time", and
/// the over-budget notice. Shown with --dev or toggled with F3; players use the stage
/// screens, which call its Play and Draw.
class BridgeBuilderGUI : public Behaviour<BridgeBuilderGUI> {
 public:
  /// The strip is drawn (and eats the presses inside it). Program-wide, like the flag.
  static bool showStrip;

  /// The strip at the top of the screen: while it is shown, presses inside it never reach
  /// the world. Computed once, from the first screen size seen.
  static Rect windowRect(const Engine& engine);
  /// The strip is shown and the primary button went down this frame inside `windowRect`
  /// (y measured from the top).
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
  void Update() override;
  void OnGUI() override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
