#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeSetup;
class ArrowControl;
class HingeController;
class MaterialRoad;
class MaterialSteel1;
class PerspectivePan;
class PointDetect3DNon;

/// One placed (or being drawn) beam of any kind. The kind comes from the template's flags.
/// Life of a beam: press (CreateBeam/StartLayout) → drag (HandleLayoutDrag each frame) →
/// release (FinalizeLayout) → test run (SetToPlay) → back to building (ResetToSetup).
class BridgeBeam : public Behaviour<BridgeBeam> {
 public:
  // ----- template references -----
  Ref<GameObject> StartObj, EndObj;  ///< the end bodies ("PointStart", "PointEnd")
  Ref<GameObject> BeamObj;           ///< the beam body; local scale y = length
  Ref<GameObject> CheckObj, CheckObj2;  ///< end checkers (end, start)
  Ref<GameObject> CrossBeam;         ///< the crossing check
  Ref<GameObject> cosmetic3d;        ///< the 3D look shown in the test run
  Ref<GameObject> Point2d;           ///< the drawing marker, destroyed on release
  Ref<GameObject> PointTrigger;      ///< the ship-passage trigger
  Ref<GameObject> Tes1;              ///< shown while the component is enabled
  Vec3 offset{};                     ///< added to a road deck body's local position
  float MAX_BEAM_DISTANCE = 4;       ///< m
  float MassMultiplier = 1;          ///< end-body kg per metre

  // ----- kind flags (exactly one of the first six) -----
  bool Road = false, Steel1 = false, Steel2 = false, CableBeam = false, Hydraulic = false, RevHydraulic = false;
  bool IsCable = false;
  bool IsRoad2 = false;
  bool NonHydroMap = false;
  bool ActiveCollider = false;

  // ----- run-time state -----
  Ref<BridgeSetup> bridgeSetupParent;
  Ref<BridgeSetup> _setup;
  int BeamState = 0;  ///< 0 drawing, 1 placed
  float Length = 0;
  bool IsRoadBeam = false;
  bool _release = false;
  bool AltBreak = false;
  bool Destroy3 = false;
  bool OnOff = false;
  int BeamAppereanceState = 0;
  Ref<GameObject> _beam, _pointStart, _pointEnd;
  Ref<HingeController> _break1, _break2;
  Ref<PointDetect3DNon> _nonBreak1, _nonBreak2;  ///< simple end joints (NonHydroMap) of EndObj, StartObj
  Ref<MaterialRoad> _mtrRoad;      ///< a road deck's 3D look
  Ref<MaterialSteel1> _mtrSteel1;  ///< a steel beam's 3D look and load colour
  Ref<PerspectivePan> _zoom;

  // ----- placement -----
  void StartLayout(Vec3 clickPosition, GameObject* hingePoint, BridgeSetup* bs);
  void HandleLayoutDrag();
  void PositionBeam();
  void FinalizeLayout();
  void DestroyIfSamePosition();
  void AddCost();
  /// Takes the beam's charge off the stage's cost (removed, or hidden by delete mode).
  void Refund();
  /// Charges the beam again after delete mode's hiding is undone.
  void Recharge();
  void SetCheckerForce(float force);
  /// Price per metre of this beam's kind on the controller's map.
  float PricePerUnit() const;
  /// Price per metre of this beam's kind on map `numberMap` (steel 2 costs more from map 4).
  float PriceOnMap(int numberMap) const;
  ArrowControl* GetArrow();
  void Arooww();
  void Arrow();

  // ----- test run -----
  void SetToPlay();
  void ResetToSetup();
  void ResetCheckerPoints();
  void RestorePackIfBroken(GameObject* end);
  void Break();
  void AllowSnapping();
  void NotAllowSnapping();
  void Change_Mass_Joint();
  static void SafeDestroySphereCollider(GameObject* object);
  static void AddSphereCollider(GameObject* object, float radius);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void Reject();
  float charged_ = 0;  // what AddCost charged, so the refund is exact
  ArrowControl* arrow_ = nullptr;
};

}  // namespace tw
