#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Anim_Control;
class BlockingUIControl;
class CameraOrbit;
class SnapTutorControl;
class Text_Tutorial_Control;

/// The lesson's step handlers on "Tutorial_Control": each ends one step and begins the next
/// by hiding and showing the step objects, showing the next blocker and the next
/// instruction (always last). The step machine (`Anim_Control`) calls them when it sees a
/// step done; the lesson's own buttons and the delete watcher call them directly, and every
/// handler tells the step machine where the lesson now is.
class Anim_UI : public Behaviour<Anim_UI> {
 public:
  /// The handlers, in lesson order (the step machine's table names them).
  enum class Handler {
    None, StartUndo, UndoDone, DeleteEntryDone, DeleteInsideDone, DeleteExiteDone, OpenMaterial,
    InsideMaterial, ExitMaterial, StartPlayMode, CameraMoveMode, ForceMode, StartEngineMode
  };

  // ----- template -----
  Ref<GameObject> ObjectTutor3, ObjectTutor4, ObjectTutor5, ObjectTutor6, MaterialtTutor, InsideTutor, PlayModeTutor,
      ForceTutor, StartEngineTutor, MovingCameraTutor, SkipTutor;  ///< the step objects
  Ref<Text_Tutorial_Control> TextTutor;
  Ref<CameraOrbit> CamMove;       ///< the test run's sideways look, whose slider the camera step watches
  float cameraWait = 4.5f;        ///< s of game time from Play to the camera step (the flight to the run view)

  // ----- run-time state -----
  Ref<Anim_Control> anim_Control;       ///< found on this object at start
  Ref<BlockingUIControl> blockScript;   ///< found on this object at start
  Ref<SnapTutorControl> SnapControl;    ///< found on this object at start
  bool CheckingCameraMove = false;      ///< the camera step waits for the slider to swing
  bool TutorCameraMove = false;         ///< the camera step is done
  Handler last = Handler::None;         ///< the handler that ran last

  void StartUndo();
  void UndoDone();
  void DeleteEntryDone();
  void DeleteInsideDone();
  void DeleteExiteDone();
  void OpenMaterial();
  void InsideMaterial();
  void ExitMaterial();
  void StartPlayMode();
  void CameraMoveMode();
  void ForceMode();
  void StartEngineMode();
  void StartAnim1() {}
  /// Runs handler `h` (None does nothing).
  void Run(Handler h);
  /// Back to before the first step: flags cleared, the camera wait dropped, step objects hidden.
  void Reset();

  void Awake() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  /// The step objects one step or another shows (all but the skip button's).
  std::array<Ref<GameObject>*, 10> StepObjects();
  Routine CameraStep();
  void Step(std::initializer_list<GameObject*> hide, std::initializer_list<GameObject*> show, int blocker, int text,
            Handler h);
};

}  // namespace tw
