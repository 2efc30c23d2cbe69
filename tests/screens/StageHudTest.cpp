// The building screen's read-out keeps its texts between frames: after the stage's numbers
// change, or another writer changes a label, it must show what a read-out that has never
// run before shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiText.h"
#include "screens/StageHud.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class StageHudTest : public test::StageFixture {
 protected:
  /// The four labels' texts and the money label's colour, as one list.
  static std::vector<std::string> Shown(const StageHud& hud) {
    std::vector<std::string> out;
    for (const Ref<UiText>* r : {&hud.budget, &hud.left, &hud.score, &hud.thresholds}) out.push_back((*r) ? (*r)->text : "-");
    if (hud.left) out.push_back(std::to_string(hud.left->color.r) + "," + std::to_string(hud.left->color.g));
    return out;
  }
  /// A read-out on labels of its own that runs once now: the full recompute.
  std::vector<std::string> Fresh() {
    GameObject* o = world().CreateObject("FreshHud");
    auto* hud = o->AddComponent<StageHud>();
    for (Ref<UiText>* r : {&hud->budget, &hud->left, &hud->score, &hud->thresholds})
      r->Reset(world().CreateObject("Label", &o->transform())->AddComponent<UiText>());
    hud->LateUpdate();
    std::vector<std::string> out = Shown(*hud);
    world().DestroyImmediate(o);
    return out;
  }
};

struct HudChange {
  const char* name;
  std::function<void(BridgeSetup&, StageHud&)> change;
};

TEST_F(StageHudTest, AfterEachChangeTheReadOutShowsWhatAFreshOneShows) {
  StageHud* hud = world().FindObjectOfType<StageHud>();
  ASSERT_NE(hud, nullptr);
  const std::vector<HudChange> changes = {
      {"cost", [](BridgeSetup& s, StageHud&) { s.FinalCostInt += 123; }},
      {"over budget", [](BridgeSetup& s, StageHud&) { s.FinalCostInt = static_cast<int>(s.MaxScore) + 50; }},
      {"score", [](BridgeSetup& s, StageHud&) { s.ScoreDisp = 777; }},
      {"stars", [](BridgeSetup& s, StageHud&) { s.Star1 -= 10, s.Star2 -= 20; }},
      {"budget", [](BridgeSetup& s, StageHud&) { s.MaxScore += 1000; }},
      {"label rewritten", [](BridgeSetup&, StageHud& h) { h.score->set_text("someone else"); }},
      {"colour rewritten", [](BridgeSetup&, StageHud& h) { h.left->color = {0, 0, 1, 1}; }},
      {"nothing", [](BridgeSetup&, StageHud&) {}},
  };
  for (const HudChange& c : changes) {
    c.change(setup(), *hud);
    Frames(1);
    EXPECT_EQ(Shown(*hud), Fresh()) << c.name;
  }
}

}  // namespace
}  // namespace tw
