#include "testrun/RunGuardWatch.h"

#include <algorithm>

#include "construction/BridgeSetup.h"
#include "construction/StageUi.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "testrun/RunGuard.h"
#include "testrun/TestRunNames.h"

namespace tw {

void RunGuardWatch::Start() {
  if (!failedPanel) failedPanel.Reset(ChildAt(engine().world().Find(Names::kDCanvasDisp), 1));
}

void RunGuardWatch::Update() {
  Clock& clock = engine().clock();
  bool running = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (running != watching) {  // a run began, or building resumed: a new count either way
    watching = running;
    gameSeconds = wallSeconds = 0;
    stopped.clear();
  }
  if (!watching) return;
  if (!stopped.empty()) {
    // What blew up must not move again behind the panel, whoever set the time going.
    if (clock.timeScale() != 0) clock.set_timeScale(0);
    return;
  }
  gameSeconds += clock.deltaTime();
  // A paused run (time scale 0) is not slow: only frames in which game time ran count.
  if (clock.timeScale() > 0) wallSeconds += std::min<double>(clock.unscaledDeltaTime(), kLongestCountedFrame);
  RunGuard guard(engine().world());
  if (std::string reason = guard.Check(gameSeconds, wallSeconds); !reason.empty())
    Stop(reason, guard.RunawayBody().empty() ? TestRunNames::kTooSlowText : TestRunNames::kBlewUpText);
}

void RunGuardWatch::Stop(const std::string& reason, const char* panelText) {
  stopped = reason;
  engine().clock().set_timeScale(0);
  Log::Error("The test run was stopped and counts as a failure: " + reason + ".");
  if (!failedPanel) return;
  if (Transform* line = failedPanel->transform().Find("FailedText")) StageUi::SetText(line->gameObject(), panelText);
  failedPanel->SetActive(true);
}

}  // namespace tw
