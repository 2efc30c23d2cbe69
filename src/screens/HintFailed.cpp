#include "screens/HintFailed.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiButton.h"
#include "screens/SingleBarHint.h"

namespace tw {
namespace {
constexpr const char* kHintButton = "HintButton";
}

const MethodTable* HintFailed::Methods() const {
  static const MethodTable table = MakeMethods<HintFailed>({{"CallHint", &HintFailed::CallHint}});
  return &table;
}

void HintFailed::Start() { HintTarget.Reset(gameObject()->world().FindIncludingInactive(kHintButton)); }

void HintFailed::CallHint() {
  if (!HintTarget) HintTarget.Reset(gameObject()->world().FindIncludingInactive(kHintButton));
  if (HintTarget) return Press();
  if (waiting == 0) StartCoroutine(PressWhenThere());
}

void HintFailed::Press() {
  auto* button = HintTarget->GetComponent<UiButton>();
  auto* toggle = HintTarget->GetComponent<SingleBarHint>();
  // The player asked to see the hint: a press that would switch it off is not made.
  if (button && !(toggle && toggle->Active)) button->Press();
}

// A screen without the building screen's hint button must not keep a routine alive for
// good: the wait gives up after `patience` seconds.
Routine HintFailed::PressWhenThere() {
  ++waiting;
  double until = engine().clock().realtimeSinceStartup() + patience;
  while (!HintTarget && engine().clock().realtimeSinceStartup() < until) {
    co_await NextFrame{};
    HintTarget.Reset(gameObject()->world().FindIncludingInactive(kHintButton));
  }
  --waiting;
  if (HintTarget) {
    Press();
  } else {
    Log::Debug("Hint: the building screen's hint button did not appear; the failed screen's hint press is dropped");
  }
}

}  // namespace tw
