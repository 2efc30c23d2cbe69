// The real program on a machine without a display: the window mode says so at once and
// points at --headless; the screenshot of a replayed run (what ./play does there) prints the
// result and writes the picture of the finish screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/render/Capture.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(NoDisplay, TheWindowModeExitsAtOnceWithOneLinePointingAtHeadless) {
  auto t0 = std::chrono::steady_clock::now();
  auto r = test::RunTrusswork("--stage 1A", kNoDisplay);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_LT(seconds, 5) << "it does not run on invisibly";
}

TEST(NoDisplay, AReplayedRunPrintsItsFinishAndWritesTheFinishScreen) {
  std::string file = std::string(::testing::TempDir()) + "tw-nodisplay-1A.png";
  std::remove(file.c_str());
  std::string solution = std::string(TRUSSWORK_TEST_DIR) + "/../data/solutions/1A.json";
  auto r = test::RunTrusswork("--screenshot " + file + " --stage 1A --solution " + solution + " --run", kNoDisplay);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Stage 1A: finished, score 434, 3 of 3 stars."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("written to " + file), std::string::npos) << r.out;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  Color32 card = image->GetPixel(640, 520);
  EXPECT_LT(card.r + card.g + card.b, 150) << "the finish card is on the picture";
}

}  // namespace
}  // namespace tw
