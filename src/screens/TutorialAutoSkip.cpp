#include "screens/TutorialAutoSkip.h"

#include "construction/BridgeSetup.h"
#include "editing/DeleteBeamButton.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "platform/ui/UiButton.h"
#include "progress/LevelLoad.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"
#include "screens/Anim_Control.h"
#include "screens/BlockingUIControl.h"
#include "shared/ChildAt.h"
#include "screens/SnapTutorControl.h"
#include "screens/Tutorial_UI_1_3.h"

namespace tw {

void TutorialAutoSkip::VisitRefs(RefVisitor& v) {
  v(levelManager);
  v(skipButtonParent);
  v(skipButton);
  v(lesson);
  v(stage);
}

const MethodTable* TutorialAutoSkip::Methods() const {
  static const MethodTable table = MakeMethods<TutorialAutoSkip>({{"EndLesson", &TutorialAutoSkip::EndLesson}});
  return &table;
}

void TutorialAutoSkip::EndLesson() {
  running = false;
  World& world = gameObject()->world();
  if (auto* steps = world.FindObjectOfType<Anim_Control>(true)) steps->Stop();
  // Ended in its delete step, the lesson leaves delete mode first: opening the points and
  // anchors again while it is on would let a press on one start a beam.
  if (auto* deleting = world.FindObjectOfType<DeleteBeamButton>(); deleting && deleting->on) deleting->OffDelete();
  if (auto* snaps = world.FindObjectOfType<SnapTutorControl>(true)) snaps->UnlockAll();
  if (lesson) lesson->SetActive(false);
}

bool TutorialAutoSkip::Wanted() const {
  if (!lessonAllowed || !engine().GetSystem<Window>()) return false;
  if (SavedProgress::Of(engine()).GetInt(SaveKeys::kTutorial) != 0) return false;
  if (!levelManager) {
    Log::Info("TutorialAutoSkip: its stage-loader field is empty; the lesson runs on every stage.");
    return true;
  }
  return levelManager->currentLevelIndex == 0;
}

// Waits for the stage itself (not a frame count): the decision is made on the first frame
// the new stage's controller exists, and again for every stage opened after it.
void TutorialAutoSkip::Update() {
  if (stage.get() == BridgeSetup::Instance) return;
  stage.Reset(BridgeSetup::Instance);
  if (!stage) return;
  if (Wanted()) return Begin();
  if (running || (lesson && lesson->activeSelf())) {
    if (skipButtonParent) skipButtonParent->SetActive(true);
    if (skipButton) skipButton->Press();
  }
  running = false;
}

void TutorialAutoSkip::Begin() {
  running = true;
  if (lesson) lesson->SetActive(true);
  World& world = gameObject()->world();
  if (auto* snaps = world.FindObjectOfType<SnapTutorControl>(true)) snaps->LockAll();
  if (auto* steps = world.FindObjectOfType<Anim_Control>(true)) {
    steps->Stop();
    steps->Done = false;
  }
  if (auto* blockers = world.FindObjectOfType<BlockingUIControl>(true)) blockers->BlockingUI(1);
  // The step layer waits under the intro panels until they end.
  if (GameObject* from = world.FindIncludingInactive("From_tutorial"))
    if (GameObject* steps = ChildAt(from, 0)) steps->SetActive(false);
  if (auto* intro = world.FindObjectOfType<Tutorial_UI_1_3>(true)) intro->CallTutor1();
}

}  // namespace tw
