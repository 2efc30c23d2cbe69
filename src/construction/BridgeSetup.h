#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class BridgeBeam;
class AudioManager;
class AudioSemiLoop;
class StarControl;
class HydroStart;
class MoveShip;
class Renderer;

/// An event without arguments whose handlers are kept under their owner, so a component
/// can take its handler back when it is disabled.
class LevelReadyEvent {
 public:
  void Subscribe(const void* owner, std::function<void()> handler) { handlers_.push_back({owner, std::move(handler)}); }
  void Unsubscribe(const void* owner) {
    std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
  }
  bool empty() const { return handlers_.empty(); }
  /// Each handler once; a handler may subscribe or unsubscribe others meanwhile.
  void Invoke() const {
    auto copy = handlers_;
    for (auto& h : copy) h.second();
  }

 private:
  std::vector<std::pair<const void*, std::function<void()>>> handlers_;
};

/// The one controller of a stage: tuning values, the level stage (building or test run),
/// the running cost and score, the selected beam kind, and the click that starts a beam.
class BridgeSetup : public Behaviour<BridgeSetup> {
 public:
  enum class eLevelStage { SetupStage = 0, PlayStage = 1 };

  // ----- program-wide statics (they outlive a stage) -----
  static BridgeSetup* Instance;
  static eLevelStage CurrentStage;
  static LevelReadyEvent OnLevelReady;  ///< raised at the end of InitLevel
  static constexpr Vec3 _snapSep{1, 1, 0};
  static constexpr Vec3 _gridOrigin{0, 0, 0};
  static constexpr Color32 Color32White{255, 255, 255, 255};
  static constexpr Color32 Color32Yellow{255, 255, 0, 255};
  static constexpr Color32 Color32Red{255, 0, 0, 255};

  // ----- stage template values -----
  float MaxPowerRoad = 2000;       ///< break force (N) of road deck end joints
  float MaxPowerBeam1 = 3000;      ///< steel 1
  float MaxPowerBeam2 = 5000;      ///< steel 2
  float MaxPowerCable = 4000;      ///< cable
  float MaxPowerHydro = 8000;      ///< hydraulic ram
  float RevMaxPowerHydro = 8000;   ///< reversed hydraulic ram
  float EDIT_MultiplierBeam = 1;   ///< scales road and steel forces at creation
  float MassPoint_OnJointBeams = 5;  ///< kg per metre of beam, each end body
  float Mass_SnapPoints = 5;       ///< kg, joint node bodies in the test run
  float MassVehicle = 1000;        ///< kg, every test vehicle
  float ColorMultiSteel1 = 1, ColorMultiSteel2 = 1, ColorMultiCable = 1;
  bool AutoScore = false;
  float InputScore = 0;
  float MaxScore = 1000;  ///< the budget
  float Star1 = 800;      ///< cost limit for two stars
  float Star2 = 600;      ///< cost limit for three stars
  Ref<GameObject> BridgeBeamPrefab1, BridgeBeamPrefab2, BridgeBeamPrefab3, BridgeBeamPrefab4, BridgeBeamPrefab5,
      BridgeBeamPrefab6;
  int NumberMap = 1;
  bool Beam2Map = false, CableMap = false, HydraulicMap = false;
  bool COM_ForRoadMap1 = false;
  bool isMap1 = false;
  bool Hint = false;
  bool Color = true;
  bool finishedLevel = false;
  Ref<GameObject> terrainGenerator;
  Ref<GameObject> snapPoints;
  Ref<GameObject> Ship;

  // ----- run-time state -----
  bool Modern = true;
  bool OnOff2 = false;
  bool AllowSnap = true;
  bool Unlock = false;
  bool HydroConnect = false;
  bool OverPrice = false;
  bool ButtonHold = false;
  int HintRemindInt = 0;
  float TotalStar = 3;
  float FinalCost = 0;
  int FinalCostInt = 0;
  float ScoreDisp = 0;
  Ref<GameObject> _bangke;
  bool _road = true, _steel1 = false, _steel2 = false, _cable = false, _hydra = false, _revHydra = false;
  Ref<GameObject> _bridgeBeams;
  int _bridgeBudget = 100000;
  int _bridgeCost = 0;
  Ref<GameObject> _panelShip, _blockButton, _scoreText, _scoreDisplay, _sliderScore, _scoreFill, _moveSlowly,
      _warningCost;
  Ref<AudioManager> _audio;
  Ref<AudioSemiLoop> _audioSemi;
  Ref<GameObject> BackgroundSound;  ///< carries the stage's background audio source
  Ref<HydroStart> _hydroStart;
  Ref<StarControl> _star;
  Ref<MoveShip> _ship;
  /// The joint nodes' renderers that were shown when the test run began, shown again when
  /// building resumes; empty outside a run.
  std::vector<Ref<Renderer>> _nodeRenderersShown;

  // ----- level stage -----
  eLevelStage LevelStage() const { return CurrentStage; }
  void SetLevelStage(eLevelStage stage);
  void EnterSetupStage();
  void EnterPlayStage();

  void InitLevel();

  // ----- beam kind selection -----
  void ChangeRoad();
  void ChangeSteel1();
  void ChangeSteel2();
  void ChangeCable();
  void Hydraulic();
  void RevHydraulic();
  void LockUnlock();
  void SetBeamType(GameObject* prefab, bool road, bool steel1, bool steel2, bool cable, bool hydra, bool revHydra);

  void AllowDraw();
  void NotAllowDraw();
  void DeleteBeamON() { SetDeleteMode(true); }
  void DeleteBeamOFF() { SetDeleteMode(false); }
  void SetDeleteMode(bool on);
  void MouseRelease();
  /// Score display = half of the budget left, from the cost as it is now.
  void ShowScore();
  void WarnCost();
  Routine HideWarning(float delay);
  void DisableTutorial() { isMap1 = false; }
  void SetBeamsToShowForce(int value);
  void ComputeAutoScore();
  void ApplyVehicleMass();
  void UpdateStarDisplay();

  std::vector<BridgeBeam*> GetAllBeams() const;
  std::vector<GameObject*> GetAllAnchors() const;
  void SetBeamsToPlay();
  void SetBeamsToSetup();
  void Tes2On();
  void Tes2Off();
  void TesOn();
  void TesOff();
  void ResetNullFixed();
  void SetSnapPointsVisible(bool visible);
  /// Notes which node renderers are shown now / shows exactly those again.
  void RememberNodeVisibility();
  void RestoreNodeVisibility();

  GameObject* GetSnapPointClicked();
  void DestroyBeam(GameObject* snapPoint);
  BridgeBeam* CreateBeam(GameObject* snapPoint);

  /// Nearest grid point in the building plane; exact halves go to the even line.
  static Vec3 SnapToGrid(Vec3 worldPos);
  /// `pos` pulled to at most `maxDist` from `start`, then snapped to the grid.
  static Vec3 GetSnapPointFromPosition(Vec3 pos, Vec3 start, float maxDist);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  Routine DelayAllowSnap(float delay);
  void FindSnapPoints();
  void SelectKind(GameObject* prefab, int kind, bool unlock);
  void HandleClick();
};

}  // namespace tw
