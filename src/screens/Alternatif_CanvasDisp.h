#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// The display canvas's hub ("D_CanvasDisp"): the failed, pause and finish panels' actions,
/// and the return to building they share. It lives as long as the gameplay scene and puts
/// the screens back in their building state whenever a new stage opens.
class Alternatif_CanvasDisp : public Behaviour<Alternatif_CanvasDisp> {
 public:
  // ----- run-time state -----
  Ref<BridgeSetup> stage;  ///< the stage the screens are showing

  /// Back to building with the structure kept (after a fall, or from the run's back button).
  void failed_Resume();
  void failed_Restart() { failed_Resume(); }
  void failed_Menu();
  void pause_Resume();
  /// The stage again from its file.
  void pause_Restart();
  void pause_Menu();
  void finish_Share();

  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(stage); }
  const MethodTable* Methods() const override;

  /// The panel under "D_CanvasDisp" at child `index` (1 failed, 2 pause, 3 finish).
  GameObject* Panel(int index) const;

 private:
  void ResetForNewStage();
  void ClosePause();
};

}  // namespace tw
