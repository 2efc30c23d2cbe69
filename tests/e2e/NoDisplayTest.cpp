// The real program on a machine without a display: the window mode says so at once and
// points at --headless; the screenshot of a replayed run (what ./play does there) prints the
// result and writes the picture of the finish screen.
#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <cstdio>

#include "platform/render/Capture.h"
#include "progress/GameData.h"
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
  std::string file = std::string(::testing::TempDir()) + "tw-nodisplay-1A-" + std::to_string(::getpid()) + ".png";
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

TEST(NoDisplay, AReplayedRunWhoseSpanStopsTheShipSaysSoAndShowsTheWarning) {
  std::string file = std::string(::testing::TempDir()) + "tw-nodisplay-4A-hit.png";
  std::remove(file.c_str());
  std::string dir = std::string(::testing::TempDir()) + "tw-nodisplay-4A-" + std::to_string(::getpid());
  auto r = test::RunTrusswork("--screenshot " + file + " --stage 4A --solution " TRUSSWORK_TEST_DIR "/data/4A-span-too-low.json --run --data-dir " + dir,
                              kNoDisplay);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Stage 4A: the ship cannot pass."), std::string::npos) << "not a fall: " << r.out;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  Color32 warning = image->GetPixel(290, 720 - 165);  // the red band under the stage title (rows from the bottom)
  EXPECT_GT(warning.r, warning.g + 60) << "the ship's warning is on the picture";
}

// The lesson keeps nothing in the store until it is done: the program killed in the middle
// of it leaves a store that reads back as before, and the next start offers the lesson from
// its first panel again, with the stage's locks set up afresh.
TEST(NoDisplay, AKillDuringTheLessonLeavesTheStoreSoundAndTheLessonWhole) {
  std::string dir = std::string(::testing::TempDir()) + "tw-lesson-kill-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  auto killed = test::RunTrusswork("--stage 1A --frames 1000000 --data-dir " + dir,
                                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null timeout -s KILL 2");
  EXPECT_NE(killed.exitCode, 0) << "killed, not ended";
  auto progress = test::RunTrusswork("--headless --progress --data-dir " + dir);
  ASSERT_EQ(progress.exitCode, 0) << progress.err;
  EXPECT_NE(progress.out.find("\"stars\":0"), std::string::npos) << progress.out;
  EXPECT_EQ(progress.err, "");
  std::string file = dir + "/again.png";
  auto again = test::RunTrusswork("--screenshot " + file + " --stage 1A --data-dir " + dir, kNoDisplay);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  auto image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  Color32 card = image->GetPixel(300, 300);  // the intro card, beside its button
  EXPECT_LT(card.r + card.g + card.b, 150) << "the first intro panel again";
  // The store plays on: a finish on it records the lesson as done, and 1A then opens without it.
  auto finish = test::RunTrusswork("--headless --stage 1A --solution " + GameDataDir() + "/solutions/1A.json --run --progress --data-dir " + dir);
  ASSERT_EQ(finish.exitCode, 0) << finish.err;
  EXPECT_NE(finish.out.find("\"1A\":{\"stars\":3"), std::string::npos) << finish.out;
  auto after = test::RunTrusswork("--screenshot " + file + " --stage 1A --data-dir " + dir, kNoDisplay);
  ASSERT_EQ(after.exitCode, 0) << after.err;
  image = Capture::LoadImage(file);
  ASSERT_TRUE(image);
  card = image->GetPixel(300, 300);
  EXPECT_GT(card.r + card.g + card.b, 300) << "the stage itself, no intro panel";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw
