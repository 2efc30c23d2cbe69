#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class BoxCollider;
class HydroStart;
class Renderer;

/// The ship of a stage (tagged "ShipDestroy"). In the test run it sails along its forward
/// axis, on a hydraulic-span stage only once every ram has raised the span; at the end of
/// the lane (a volume tagged "Ship") it stops and the span goes down again, and where the
/// lane says so ("ShipHilang") it fades out. `AllowColor` tells the vehicle, the decks and
/// the load colours that the ship has passed. Every stage has one; on a stage without a
/// lane it never sails and holds nothing back.
class MoveShip : public Behaviour<MoveShip> {
 public:
  static constexpr float kFadeSeconds = 100 / 60.0f;  ///< the fade out takes this long

  // ----- template -----
  float SpeedShip = 4;        ///< m/s, base sailing speed (twice that in the test run)
  Ref<GameObject> Setup;      ///< carries the hydraulic starter
  Ref<GameObject> Cosmetic;   ///< the ship's visible model
  bool NonHydroMap = false;   ///< sails at once, without waiting for a span

  // ----- run-time state -----
  float movementSpeed = 0;       ///< m/s
  bool AllowColor = true;        ///< the ship has passed: the vehicle may start
  bool TanpaHydroBeam = false;   ///< this no-span ship run is played without any ram
  Ref<HydroStart> _hydro;
  std::vector<Ref<Renderer>> _cosmeticRend;  ///< the model's renderers
  Ref<BoxCollider> _col;         ///< the ship's own box
  Vec3 _originalPos{};
  float _alpha = 1;              ///< model opacity
  bool _fading = false;
  bool _nonHydroMapFinish = false;  ///< a run without rams: the ship reached the end of the lane
  int CountStop = 0;             ///< rams fully out in this run (counted by the rams)
  int CountAllow = 0;            ///< rams back down in this run
  int _hydraulicCount = 0;       ///< objects tagged "Hydraulic" (one per ram)
  int _hydraulicCountCached = -1;
  bool Hit = false;              ///< stopped at a beam in this run: the run fails
  bool RamBroken = false;        ///< a ram of the span broke before the vehicle could go: the run fails
  float PassedSeconds = -1;      ///< s of game time from Run to the end of the lane; −1 before

  void OnSetup();
  void OnPlay();
  void RefreshHydraulicCount();
  void PlusCount() { CountStop += 1; }
  void PlusCountAllow() { CountAllow += 1; }
  /// A beam's probe met the ship: it stops, and the run ends as a failure.
  void Blocked();
  /// A ram broke (called by the ram once per run). On a span stage the span can no longer
  /// finish its cycle, so the vehicle would wait for ever: unless it may already go, the run
  /// ends as a failure, as for a hit.
  void RamBroke();
  /// The lane has a ship that sails (a stage without a lane has a ship that never does).
  bool HasLane() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void Fade(float dt);
  void SetAlpha(float alpha);
  bool HydraulicSpan() const;
  void UpdateAllowColor();
  void Warn(const char* text);
  void FailRun();
  std::vector<Color> baseColors_;
  double playTime_ = 0;
};

}  // namespace tw
