#include "screens/StageHud.h"

#include <bit>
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
  // The read-out is written every frame but its numbers change only when the player builds:
  // the texts are made again only when a number changed, and a label is written only when
  // it does not already show its text (another writer may have changed it).
  Shown now{std::bit_cast<std::uint32_t>(s->MaxScore), s->FinalCostInt, std::bit_cast<std::uint32_t>(s->ScoreDisp),
            std::bit_cast<std::uint32_t>(s->Star1), std::bit_cast<std::uint32_t>(s->Star2)};
  if (!texts_ || !(now == shown_)) {
    shown_ = now;
    texts_ = true;
    float money = s->MaxScore - static_cast<float>(s->FinalCostInt);
    budgetText_ = Whole(s->MaxScore);
    leftText_ = Whole(money);
    leftColor_ = money < 0 ? kShort : kOk;
    scoreText_ = Whole(s->ScoreDisp);
    thresholdsText_ = StarText(3) + " up to " + Whole(s->Star2) + "   " + StarText(2) + " up to " + Whole(s->Star1) + "   " +
                      StarText(1) + " up to " + Whole(s->MaxScore);
  }
  auto show = [](UiText* label, const std::string& text) {
    if (label && label->text != text) label->set_text(text);
  };
  show(budget.get(), budgetText_);
  if (left) {
    show(left.get(), leftText_);
    left->color = leftColor_;
  }
  show(score.get(), scoreText_);
  show(thresholds.get(), thresholdsText_);
}

}  // namespace tw
