#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class CarControl_Connect;
class FrameRateManager;
class GameObject;
class Lerper2;
class UiText;

/// Draws a stage only as often as the screen needs: every frame while the vehicle's engine
/// runs, every 2nd while the building UI slides or the screen is touched, every 4th when
/// the building view is idle. Any input draws its own frame at once, so the game never
/// answers the player late.
class FPS_InGame : public Behaviour<FPS_InGame> {
 public:
  // ----- template -----
  Ref<UiText> _indicator;  ///< optional diagnostics text: "Frame :" and the interval

  // ----- run-time state -----
  int renderInterval = 4;            ///< the interval chosen for the next frame
  bool OnPlay = false;               ///< the stage is in its test run
  bool _animatedTransisi = false;    ///< the finish camera move is running
  bool _MoveSlowlyTransisi = false;  ///< set by the sliding building toolbar
  Ref<Lerper2> _lerperScript;        ///< the finish camera move on "Main Camera"
  Ref<FrameRateManager> _frameRateManager;
  Ref<GameObject> StartVehicle;      ///< first grandchild of "1N_CanvasButton2"
  float DefaultFrame = 60;           ///< the manager's paced rate at creation
  Ref<CarControl_Connect> carControl;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void FindReferences();
};

}  // namespace tw
