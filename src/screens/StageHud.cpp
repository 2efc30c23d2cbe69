#include "screens/StageHud.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/ui/UiText.h"

namespace tw {
namespace {

std::string Whole(float v) { return std::to_string(static_cast<long>(std::trunc(v))); }

constexpr Color kOk{0.95f, 0.95f, 0.95f, 1};
constexpr Color kShort{1.0f, 0.45f, 0.4f, 1};

}  // namespace

void StageHud::VisitRefs(RefVisitor& v) {
  for (Ref<UiText>* r : {&budget, &left, &score, &thresholds}) v(*r);
}

std::string StageHud::StarText(int n) {
  std::string out;
  for (int i = 1; i <= 3; ++i) out += i <= n ? "\u2605" : "\u2606";
  return out;
}

void StageHud::LateUpdate() {
  const BridgeSetup* s = BridgeSetup::Instance;
  if (!s) return;
  float money = s->MaxScore - static_cast<float>(s->FinalCostInt);
  if (budget) budget->set_text(Whole(s->MaxScore));
  if (left) {
    left->set_text(Whole(money));
    left->color = money < 0 ? kShort : kOk;
  }
  if (score) score->set_text(Whole(s->ScoreDisp));
  if (thresholds)
    thresholds->set_text(StarText(3) + " up to " + Whole(s->Star2) + "   " + StarText(2) + " up to " + Whole(s->Star1) +
                         "   " + StarText(1) + " up to " + Whole(s->MaxScore));
}

}  // namespace tw
