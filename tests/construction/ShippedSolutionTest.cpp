/*
 * Draws the solution file of stage 1A with pointer strokes, runs the bridge for twelve seconds and
 * checks that it holds and then returns to its drawn place. The poses taken before the run are the
 * reference for both the sag and the reset.
 */
#include <gtest/gtest.h>

#include <map>

#include "construction/BridgeBuilderGUI.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SolutionFile.h"
#include "structure/HingeController.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

class ShippedSolution : public StageFixture {
 protected:
  /// Draws the solution file's strokes through the pointer, as a player would.
  void Draw(const std::string& code) {
    std::string error;
    auto solution = Solution::Load(GameDataDir() + "/solutions/" + code + ".json", error);
    ASSERT_TRUE(solution) << error;
    for (const auto& stroke : solution->beams) {
      Key(Solution::KeyFor(stroke.kind));
      Drag(stroke.from, stroke.to);
    }
  }

  // Keyed by body pointer, so the comparison relies on the same bodies living on through the run
  // and the reset.
  std::map<Rigidbody*, Vec3> Poses() {
    std::map<Rigidbody*, Vec3> poses;
    for (BridgeBeam* beam : setup().GetAllBeams())
      for (Rigidbody* body : beam->gameObject()->GetComponentsInChildren<Rigidbody>(false))
        poses[body] = body->transform().position();
    return poses;
  }
};

TEST_F(ShippedSolution, OneAStandsTwelveSecondsUnderItsOwnWeightAndResetsExactly) {
  Draw("1A");
  // A failed load ends only Draw, so this count also stops the test before an empty stage is run.
  ASSERT_EQ(BeamCount(), 9);
  auto before = Poses();
  auto* gui = Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>();
  gui->Play();
  float maxSag = 0;
  for (int f = 0; f < 12 * 60; ++f) {
    Frames(1);
    // Keeps the deepest drop of any body over all 720 frames; upward movement does not count.
    for (auto& [body, pose] : before) maxSag = std::max(maxSag, pose.y - body->transform().position().y);
  }
  EXPECT_GE(engine().clock().time(), 12.0);
  for (auto* h : world().FindObjectsOfType<HingeController>(true)) EXPECT_FALSE(h->Broken);
  EXPECT_LT(maxSag, 0.02f);
  gui->Draw();
  Frames(90);
  for (auto& [body, pose] : before) EXPECT_LT(Vec3::Distance(pose, body->transform().position()), 1e-4f);
}

}  // namespace
}  // namespace tw
