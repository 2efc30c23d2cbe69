// The building screen's controls at 16:9 and 4:3 sizes: every one inside the screen, none
// covering another, and the read-out's text at a readable size. The grid button's levels.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "construction/BridgeBuilderGUI.h"
#include "progress/CanvasGrid.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

// A rectangle in screen pixels. The comparisons are strict, so boxes that only share an edge do
// not overlap: one ending at x 100 and another starting there are apart.
struct Box {
  Vec2 min, max;
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class ScreenLayout : public test::StageFixture {
 protected:
  // A missing object is recorded as a failure and gives an empty box, so the caller can go on to
  // the other names. The corners come from the last layout, so after a change of screen size or
  // position UpdateLayout has to run first.
  Box BoxOf(const char* name) {
    GameObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    auto* r = o->GetComponent<UiRect>();
    return {r->screenMin(), r->screenMax()};
  }
};

TEST_F(ScreenLayout, TheBuildingControlsFitAndKeepApartAtWideAndSquarerScreens) {
  // The order matters: the pair loop below exempts the first two entries by their index, so the
  // read-out's two rows must stay in front.
  const char* controls[] = {"HudPanel", "InfoStrip", "MaterialPanel", "Maps", "DragMode", "ZoomIn", "ZoomOut",
                            "PauseButton", "UndoButton", "DeleteButton", "GridButton", "SC_Brightness", "PlayButton"};
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{800, 600}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    engine().screen().width = size.w;
    engine().screen().height = size.h;
    // No frame runs here, so the layout is redone by hand; otherwise the boxes would still be
    // those of the previous size.
    engine().GetSystem<UiSystem>()->UpdateLayout();
    std::vector<Box> boxes;
    for (const char* name : controls) {
      Box b = BoxOf(name);
      EXPECT_GE(b.min.x, 0) << name;
      EXPECT_GE(b.min.y, 0) << name;
      EXPECT_LE(b.max.x, size.w) << name;
      EXPECT_LE(b.max.y, size.h) << name;
      boxes.push_back(b);
    }
    // Starting j after i tests each pair once: 13 controls make 78 pairs, 77 without the exempted
    // one.
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (i == 0 && j == 1) continue;  // the read-out's two rows touch by design
        EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << controls[i] << " covers " << controls[j];
      }
    }
    // The read-out's values stay readable: at least 20 px tall on the screen.
    Box value = BoxOf("BudgetValue");
    EXPECT_GE(value.max.y - value.min.y, 20);
  }
}

TEST_F(ScreenLayout, TheToolbarRisesBackIntoPlaceAfterARun) {
  auto* gui = Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>();
  auto rest = BoxOf("PlayButton");
  gui->Play();
  Frames(10);
  EXPECT_FALSE(world().Find("5N_TargetMoveSlowly2")) << "no building toolbar in the run";
  gui->Draw();
  Frames(2);
  engine().GetSystem<UiSystem>()->UpdateLayout();
  // Screen y grows upward, so a smaller top edge means lower. The play button must still be more
  // than 40 px under its resting place two frames after the return.
  EXPECT_LT(BoxOf("PlayButton").max.y, rest.max.y - 40) << "it starts below its place";
  Frames(90);
  engine().GetSystem<UiSystem>()->UpdateLayout();
  EXPECT_FLOAT_EQ(BoxOf("PlayButton").min.y, rest.min.y) << "and comes back to it";
}

TEST_F(ScreenLayout, TheGridButtonCyclesTheSavedContrast) {
  auto* grid = world().FindObjectOfType<CanvasGrid>();
  auto colour = [&] { return grid->grid->GetComponent<MeshRenderer>()->sharedMaterial->GetColor("_MainColor").r; };
  // Four clicks go once round the three levels and one step further, so the level left in the
  // saved progress is 1.
  float expected[] = {0.7f, 1.0f, 0.55f, 0.7f};  // levels 1, 2, 0, 1
  for (float want : expected) {
    engine().GetSystem<UiSystem>()->UpdateLayout();
    // The click is scheduled for the coming frame and takes effect only while Frames runs. Its
    // target is the button's centre in the layout just updated.
    script_.Click(frame() + 1, world().Find("GridButton")->GetComponent<UiRect>()->screenCenter());
    Frames(3);
    EXPECT_FLOAT_EQ(colour(), want);
  }
  EXPECT_EQ(SavedProgress::Of(engine()).GetFloat(SaveKeys::kGrid), 1);
}

TEST_F(ScreenLayout, TheBrightnessButtonCyclesThePanelsDarknessAndShowsItsLevel) {
  auto* hud = world().Find("HudPanel")->GetComponent<UiImage>();
  auto* materials = world().Find("MaterialPanel")->GetComponent<UiImage>();
  struct Step {
    float opacity;
    bool bar2, bar3;
  };
  // Three clicks bring the level back to 0, which is the value expected in the saved progress at
  // the end.
  const Step steps[] = {{0.65f, true, false}, {0.7f, true, true}, {0.55f, false, false}};  // levels 1, 2, 0
  for (const Step& want : steps) {
    engine().GetSystem<UiSystem>()->UpdateLayout();
    script_.Click(frame() + 1, world().Find("SC_Brightness")->GetComponent<UiRect>()->screenCenter());
    Frames(3);
    EXPECT_FLOAT_EQ(hud->color.a, want.opacity);
    EXPECT_FLOAT_EQ(materials->color.a, want.opacity);
    // Bars are switched off at the lower levels, so the lookup has to include inactive objects.
    EXPECT_EQ(world().FindIncludingInactive("Bar2")->activeSelf(), want.bar2);
    EXPECT_EQ(world().FindIncludingInactive("Bar3")->activeSelf(), want.bar3);
  }
  EXPECT_EQ(SavedProgress::Of(engine()).GetFloat(SaveKeys::kPanel), 0);
}

}  // namespace
}  // namespace tw
