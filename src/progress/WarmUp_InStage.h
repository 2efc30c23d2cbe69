#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/math/Color.h"

namespace tw {

class FrameRateManager;
class UiText;
class WarmUp_Controll;

/// The warmed scene's end of the first-start warm-up: 6 s after the scene opens it shows
/// its own blocker with the warm-up's picture and sends the game back to the menu; on a
/// low-memory machine (frame-rate class 1) it counts down and quits instead, so the next
/// start begins with the memory free. Built only while a warm-up runs.
class WarmUp_InStage : public Behaviour<WarmUp_InStage> {
 public:
  static constexpr float kCoverSeconds = 6;      ///< real seconds before the blocker shows
  static constexpr float kStepSeconds = 1;       ///< real seconds between countdown lines
  static constexpr int kLowSpecQuality = 1;      ///< the frame-rate manager's low-memory class
  static constexpr float kCountdownFontSize = 46;  ///< canvas units: the line fits 1280 wide
  static constexpr Color kReopenColor{1, 0.92156863f, 0.015686275f, 1};

  // ----- template -----
  Ref<GameObject> UIBlocking;  ///< full-screen blocker, takes the warm-up's picture
  Ref<GameObject> _obj1, _obj2;
  Ref<UiText> _obj3txt;        ///< the status line, then the countdown
  Ref<UiText> _obj4txt;        ///< the "reopen" line
  Ref<UiText> _obj4bold;       ///< drawn under `_obj4txt`, a little to the side: its bold face
  Ref<GameObject> _obj5;

  // ----- run-time state -----
  Ref<WarmUp_Controll> warm_script;
  Ref<FrameRateManager> frameRate;
  bool LowSpec_Device = false;
  bool quitRequested = false;  ///< the countdown has asked the game to quit

  /// (Re)starts the timed end of the warm-up, with the device class as it is now.
  void StartWarming();

  void Start() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  Routine Warm();
  Routine QuitCountdown();
  void ShowBlocker();
  void SetCountdownLine(int seconds);
  RoutineId routine_ = 0;
};

}  // namespace tw
