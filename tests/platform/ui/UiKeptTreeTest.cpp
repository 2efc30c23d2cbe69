// The layout keeps each canvas's tree between passes: after any change to the scene's
// shape or component lists, the next pass must lay out and hit-test exactly as a system
// that has never seen the scene before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiRect.h"

namespace tw {
namespace {

using test::UiTestScene;

/// Two canvases; the first holds two overlapping panels with images and a button.
struct KeptTreeScene {
  // Must stay the first member, since the canvases and objects below are created in its world.
  UiTestScene s;
  Canvas* front = UiFactory::CreateCanvas(s.world(), "Front", {1280, 720}, 1);
  Canvas* back = UiFactory::CreateCanvas(s.world(), "Back", {1280, 720}, 0);
  GameObject* left = UiFactory::CreateObject(front->transform(), "Left", {-150, 0}, {500, 400});
  GameObject* right = UiFactory::CreateObject(front->transform(), "Right", {150, 0}, {500, 400});
  // LeftImage spans x 440 to 740 and RightImage 640 to 940, and in height they share 310 to 410.
  // In that shared part the sibling order decides who takes the press, so a stale order shows up
  // in the picture.
  UiImage* leftImage = UiFactory::CreateImage(left->transform(), "LeftImage", {100, 50}, {300, 200}, {1, 0, 0, 1});
  UiImage* rightImage = UiFactory::CreateImage(right->transform(), "RightImage", {0, -50}, {300, 200}, {0, 1, 0, 1});
  UiButton* button = UiFactory::CreateButton(right->transform(), "Button", "Go", {100, 100}, {160, 60});
  UiImage* backImage = UiFactory::CreateImage(back->transform(), "BackImage", {0, 0}, {900, 600}, {0, 0, 1, 1});
};

/// What a layout pass shows: every rect's screen box and who takes a press across the screen.
std::vector<std::string> Picture(UiSystem& ui, World& world) {
  ui.UpdateLayout();
  std::vector<std::string> out;
  out.push_back("elements " + std::to_string(ui.elementCount()));
  for (UiRect* r : world.FindObjectsOfType<UiRect>())
    out.push_back(r->gameObject()->name() + " " + std::to_string(r->screenMin().x) + "," + std::to_string(r->screenMin().y) +
                  " " + std::to_string(r->screenMax().x) + "," + std::to_string(r->screenMax().y));
  // 31 columns by 23 rows give 713 probe points, and "-" marks one where nothing takes the press.
  for (int x = 40; x < 1280; x += 40)
    for (int y = 30; y < 720; y += 30) {
      GameObject* o = ui.ObjectAt({static_cast<float>(x), static_cast<float>(y)});
      out.push_back(o ? o->name() : "-");
    }
  return out;
}

struct Change {
  const char* name;
  std::function<void(KeptTreeScene&)> apply;
};

class UiKeptTree : public ::testing::TestWithParam<Change> {};

TEST_P(UiKeptTree, APassAfterTheChangeEqualsAFreshSystemsPass) {
  KeptTreeScene scene;
  World& world = scene.s.world();
  // Without this first pass the system would build its trees only after the change, and the test
  // would compare two fresh passes.
  Picture(*scene.s.ui, world);  // the trees are made here
  GetParam().apply(scene);
  // Taken before the fresh system exists, so nothing that system does can influence the result.
  std::vector<std::string> kept = Picture(*scene.s.ui, world);
  UiSystem fresh(scene.s.engine);
  EXPECT_EQ(kept, Picture(fresh, world));
}

// Each entry changes the scene in one way: hierarchy, sibling order, component list, active or
// enabled state, or a rect's values. The lambda at the end turns the entry's name into the test
// name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiKeptTree,
    ::testing::Values(
        Change{"Reparent", [](KeptTreeScene& k) { k.leftImage->transform().SetParent(&k.right->transform(), false); }},
        Change{"SiblingOrder", [](KeptTreeScene& k) { k.left->transform().SetAsLastSibling(); }},
        Change{"ImageAdded",
               [](KeptTreeScene& k) {
                 // The hierarchy stays the same here; only the component list of an existing
                 // object grows.
                 k.left->AddComponent<UiImage>()->color = {1, 1, 0, 1};
               }},
        Change{"ImageRemoved",
               [](KeptTreeScene& k) {
                 // Destroy only marks the component, and ProcessDestroys carries it out. Both are
                 // needed for the next pass to see it gone.
                 k.s.world().Destroy(k.rightImage);
                 k.s.world().ProcessDestroys();
               }},
        Change{"ObjectDestroyed", [](KeptTreeScene& k) { k.s.world().DestroyImmediate(k.right); }},
        Change{"ObjectMade",
               [](KeptTreeScene& k) {
                 UiFactory::CreateImage(k.left->transform(), "Late", {-100, -100}, {120, 120}, {1, 1, 1, 1});
               }},
        Change{"CopyMade", [](KeptTreeScene& k) { k.s.world().Instantiate(*k.right, &k.left->transform()); }},
        Change{"CanvasNested", [](KeptTreeScene& k) { k.back->transform().SetParent(&k.left->transform(), false); }},
        Change{"PanelHidden", [](KeptTreeScene& k) { k.right->SetActive(false); }},
        Change{"ImageDisabled", [](KeptTreeScene& k) { k.leftImage->set_enabled(false); }},
        Change{"RectMoved", [](KeptTreeScene& k) { k.left->GetComponent<UiRect>()->anchoredPosition = {-300, 80}; }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

// Follows which transforms the layout reports as edited over three passes: the first placement, a
// pass with no change, and a pass after one rect is moved.
TEST(UiRectWrites, AnUnmovedRectWithoutABodyIsNotListedAsAPoseEditOneWithABodyIs) {
  UiTestScene s;
  World& world = s.world();
  world.TrackPoseEdits(true);
  Canvas* canvas = UiFactory::CreateCanvas(world, "C");
  GameObject* plain = UiFactory::CreateObject(canvas->transform(), "Plain", {10, 20}, {100, 50});
  GameObject* bodied = UiFactory::CreateObject(canvas->transform(), "Bodied", {-10, -20}, {100, 50});
  bodied->AddComponent<Rigidbody>()->set_isKinematic(true);
  // Taking the edits also empties the list, so each call tells only of what happened since the
  // last one. The names are sorted because the order of the edits is not under test.
  auto edited = [&] {
    std::vector<std::string> names;
    for (Transform* t : world.TakePoseEdits()) names.push_back(t->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
  };
  s.ui->UpdateLayout();
  EXPECT_EQ(edited(), (std::vector<std::string>{"Bodied", "C", "Plain"}));  // all moved to their places
  s.ui->UpdateLayout();
  EXPECT_EQ(edited(), (std::vector<std::string>{"Bodied"}));  // the physics still hears of the bodied one
  plain->GetComponent<UiRect>()->anchoredPosition = {30, 20};
  // Read before the pass, so that the write made by the layout counts as later than this moment.
  std::uint64_t clock = Transform::poseClock();
  s.ui->UpdateLayout();
  EXPECT_EQ(edited(), (std::vector<std::string>{"Bodied", "Plain"}));
  EXPECT_FALSE(plain->transform().PoseUnchangedSince(clock));
  // The anchored x of 30 is measured from the centre of the 1280-wide screen, giving 670.
  EXPECT_NEAR(plain->transform().position().x, 640 + 30, 1e-3);
}

}  // namespace
}  // namespace tw
