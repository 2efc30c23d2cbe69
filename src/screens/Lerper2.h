#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class AnimControl;
class BridgeBuilderGUI;
class PerspectivePan;

/// The camera mover on the stage camera. Play flies the camera from the building view
/// (`target2`) to the test-run view (`target1`) and starts the test run on the way; back to
/// building flies it home. When the vehicle finishes (`FinishDisp`), the camera settles on
/// the test-run view and the finish screen opens, once per finish. While it flies, pan and
/// zoom are off; each arrival hands the camera back to them.
class Lerper2 : public Behaviour<Lerper2> {
 public:
  static constexpr float kArrival = 0.01f;  ///< within 1 % of the target's distance from the origin

  // ----- template -----
  bool Tes = false;            ///< the test run has been started by this flight
  Ref<GameObject> target1;     ///< test-run view
  Ref<GameObject> target2;     ///< building view
  float smoothTime = 0.3f;     ///< s, the smoothing's time constant
  Ref<AnimControl> change;
  Ref<GameObject> AnimTarget;  ///< "AnimPlay"
  Ref<BridgeBuilderGUI> Builder;
  Ref<PerspectivePan> PanZoom;
  Ref<GameObject> FinishObj;         ///< the finish panel
  Ref<GameObject> ShareObj;          ///< the share component's object
  Ref<GameObject> ScoreLeaderboard;  ///< "Leader&Score"

  // ----- run-time state -----
  Vec3 velocity{};  ///< m/s, the smoothing's state
  bool moving1 = false;  ///< the flight to the run view has been armed
  bool DrawBack = false, DrawStart = false;
  bool FinishDisp = false;   ///< open the finish screen on arrival
  bool FinishDisp2 = false;  ///< it has been opened for this finish
  int finishDisplays = 0;    ///< finish screens opened so far

  void Draw();
  void Draw1();
  void OnTes() { Tes = false; }
  void Finishclick();
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  bool Near(const GameObject* target) const;
  void HandOver();
  void MoveToward(const GameObject* target);
  Routine FinishDisplay();
};

}  // namespace tw
