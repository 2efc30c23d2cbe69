#include "screens/Anim_UI.h"

#include "camera/CameraOrbit.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSlider.h"
#include "screens/Anim_Control.h"
#include "screens/BlockingUIControl.h"
#include "screens/SnapTutorControl.h"
#include "screens/Text_Tutorial_Control.h"

namespace tw {

using H = Anim_UI::Handler;

std::array<Ref<GameObject>*, 10> Anim_UI::StepObjects() {
  return {&ObjectTutor3, &ObjectTutor4, &ObjectTutor5, &ObjectTutor6, &MaterialtTutor, &InsideTutor,
          &PlayModeTutor, &ForceTutor, &StartEngineTutor, &MovingCameraTutor};
}

void Anim_UI::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* o : StepObjects()) v(*o);
  v(SkipTutor);
  v(TextTutor);
  v(CamMove);
  v(anim_Control);
  v(blockScript);
  v(SnapControl);
}

const MethodTable* Anim_UI::Methods() const {
  static const MethodTable table = MakeMethods<Anim_UI>({
      {"StartUndo", &Anim_UI::StartUndo},
      {"UndoDone", &Anim_UI::UndoDone},
      {"DeleteEntryDone", &Anim_UI::DeleteEntryDone},
      {"DeleteInsideDone", &Anim_UI::DeleteInsideDone},
      {"DeleteExiteDone", &Anim_UI::DeleteExiteDone},
      {"OpenMaterial", &Anim_UI::OpenMaterial},
      {"InsideMaterial", &Anim_UI::InsideMaterial},
      {"ExitMaterial", &Anim_UI::ExitMaterial},
      {"StartPlayMode", &Anim_UI::StartPlayMode},
      {"CameraMoveMode", &Anim_UI::CameraMoveMode},
      {"ForceMode", &Anim_UI::ForceMode},
      {"StartEngineMode", &Anim_UI::StartEngineMode},
      {"StartAnim1", &Anim_UI::StartAnim1},
  });
  return &table;
}

void Anim_UI::Awake() {
  anim_Control.Reset(gameObject()->GetComponent<Anim_Control>());
  blockScript.Reset(gameObject()->GetComponent<BlockingUIControl>());
  SnapControl.Reset(gameObject()->GetComponent<SnapTutorControl>());
}

void Anim_UI::Reset() {
  StopAllCoroutines();
  CheckingCameraMove = TutorCameraMove = false;
  last = H::None;
  for (Ref<GameObject>* o : StepObjects())
    if (*o) (*o)->SetActive(false);
}

// One row of the lesson's handler table: what goes, what comes, the blocker, then the text.
void Anim_UI::Step(std::initializer_list<GameObject*> hide, std::initializer_list<GameObject*> show, int blocker,
                   int text, Handler h) {
  for (GameObject* o : hide)
    if (o) o->SetActive(false);
  for (GameObject* o : show)
    if (o) o->SetActive(true);
  if (blockScript) blockScript->BlockingUI(blocker);
  if (TextTutor) TextTutor->ChangeText(text);
  last = h;
  if (anim_Control) anim_Control->Reached(h);
}

void Anim_UI::StartUndo() { Step({}, {ObjectTutor3.get()}, 2, 3, H::StartUndo); }

void Anim_UI::UndoDone() {
  // The kept beams stay; every point closes until the lesson needs it again.
  if (SnapControl) SnapControl->LockAll();
  Step({ObjectTutor3.get()}, {ObjectTutor4.get()}, 3, 3, H::UndoDone);
}

void Anim_UI::DeleteEntryDone() {
  if (anim_Control) anim_Control->changeAnimationDelete();
  Step({ObjectTutor4.get()}, {ObjectTutor5.get()}, 10, 4, H::DeleteEntryDone);
}

void Anim_UI::DeleteInsideDone() { Step({ObjectTutor5.get()}, {ObjectTutor6.get()}, 4, 5, H::DeleteInsideDone); }

void Anim_UI::DeleteExiteDone() {
  if (anim_Control) anim_Control->FirstComplete = true;
  if (SnapControl) {
    SnapControl->UnlockSnap1();
    SnapControl->UnlockSnap2();
    SnapControl->UnlockAnchor1();
    SnapControl->UnlockAnchor2();
  }
  Step({ObjectTutor6.get()}, {}, 1, 6, H::DeleteExiteDone);
}

void Anim_UI::OpenMaterial() { Step({InsideTutor.get()}, {MaterialtTutor.get()}, 5, 8, H::OpenMaterial); }

void Anim_UI::InsideMaterial() { Step({MaterialtTutor.get()}, {InsideTutor.get()}, 6, 9, H::InsideMaterial); }

void Anim_UI::ExitMaterial() {
  if (anim_Control) anim_Control->MaterialOK = true;
  if (SnapControl) {
    SnapControl->UnlockSnap3();
    SnapControl->UnlockSnap4();
  }
  Step({MaterialtTutor.get(), InsideTutor.get()}, {}, 1, 10, H::ExitMaterial);
}

void Anim_UI::StartPlayMode() {
  Step({ForceTutor.get(), StartEngineTutor.get()}, {PlayModeTutor.get()}, 7, 15, H::StartPlayMode);
}

void Anim_UI::CameraMoveMode() {
  Step({PlayModeTutor.get()}, {}, 1, 20, H::CameraMoveMode);
  StartCoroutine(CameraStep());
}

// The flight to the run view first; then the player swings the view with the slider.
Routine Anim_UI::CameraStep() {
  co_await WaitForSeconds{cameraWait};
  if (blockScript) blockScript->BlockingUI(11);
  if (MovingCameraTutor) MovingCameraTutor->SetActive(true);
  if (StartEngineTutor) StartEngineTutor->SetActive(false);
  if (TextTutor) TextTutor->ChangeText(18);
  CheckingCameraMove = true;
  if (!CamMove || !CamMove->slider) {
    // Nothing to swing: the step would wait for good, so it is passed.
    Log::Debug("Anim_UI: no camera slider; the camera step is passed.");
    FixedUpdate();
  }
}

void Anim_UI::FixedUpdate() {
  if (!CheckingCameraMove) return;
  UiSlider* slider = CamMove ? CamMove->slider.get() : nullptr;
  float v = slider ? slider->value() : 1;
  if (v > 0.7f || v < 0.3f) {
    ForceMode();
    CheckingCameraMove = false;
    TutorCameraMove = true;
  }
}

void Anim_UI::ForceMode() { Step({MovingCameraTutor.get()}, {ForceTutor.get()}, 8, 16, H::ForceMode); }

void Anim_UI::StartEngineMode() {
  Step({PlayModeTutor.get(), ForceTutor.get()}, {StartEngineTutor.get()}, 9, 17, H::StartEngineMode);
}

void Anim_UI::Run(Handler h) {
  switch (h) {
    case H::None: return;
    case H::StartUndo: return StartUndo();
    case H::UndoDone: return UndoDone();
    case H::DeleteEntryDone: return DeleteEntryDone();
    case H::DeleteInsideDone: return DeleteInsideDone();
    case H::DeleteExiteDone: return DeleteExiteDone();
    case H::OpenMaterial: return OpenMaterial();
    case H::InsideMaterial: return InsideMaterial();
    case H::ExitMaterial: return ExitMaterial();
    case H::StartPlayMode: return StartPlayMode();
    case H::CameraMoveMode: return CameraMoveMode();
    case H::ForceMode: return ForceMode();
    case H::StartEngineMode: return StartEngineMode();
  }
}

}  // namespace tw
