/*
 * Runs the real program without a window and checks the line it prints for each phase: build, run,
 * beam and reset. A solution file is drawn onto the stage, the bridge is simulated, and with
 * --reset the stage then returns to building, where poses and ram lengths must match the start. A
 * collapse or a ship hit is an ordinary result in the run line with exit code 0, while an
 * unreadable stage file ends with exit code 1. Tests that need a different stage write a changed
 * copy to a temporary folder and name it in TRUSSWORK_DATA.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/RunBinary.h"

namespace tw {
namespace {

using test::Field;
using test::PhaseLine;
using test::RunTrusswork;

const std::string kData = TRUSSWORK_TEST_DIR "/../data";

/// A headless run with a store of its own: the stage to open goes through the store, and
/// test programs run side by side.
test::Run Headless(const std::string& args, const std::string& env = "") {
  // The counter separates the runs of one process and the process id separates processes, so no
  // two runs going on together share a store.
  static int runs = 0;
  std::string dir = std::string(::testing::TempDir()) + "tw-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
  return RunTrusswork("--data-dir " + dir + " " + args, env);
}

TEST(HeadlessStage, TheShippedBridgeCarriesTheCarAndResetsExactly) {
  auto r = Headless("--headless --stage 1A --solution " + kData + "/solutions/1A.json --run --seconds 12 --reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string build = PhaseLine(r.out, "build"), run = PhaseLine(r.out, "run"), reset = PhaseLine(r.out, "reset");
  ASSERT_FALSE(build.empty()) << r.out;
  EXPECT_EQ(Field(build, "beams"), 9);
  EXPECT_EQ(Field(build, "rejected"), 0);
  // Four 2 m decks and five steel members: 4 × 200 + 4 × 100·2√2 + 200.
  double cost = 800 + 400 * 2 * std::sqrt(2.0) * 1 + 200;
  EXPECT_NEAR(Field(build, "cost"), cost, 0.05);
  // Cut to a whole number twice: the cost 2131.37 becomes 2131, and half of the remaining 869,
  // 434.5, becomes 434.
  EXPECT_EQ(Field(build, "score"), std::trunc((3000 - std::trunc(cost)) * 0.5));
  EXPECT_EQ(Field(build, "stars"), 3);
  ASSERT_FALSE(run.empty()) << r.out;
  EXPECT_EQ(Field(run, "standing"), 1) << run;
  EXPECT_EQ(Field(run, "broken_joints"), 0) << run;
  EXPECT_NE(run.find("\"result\":\"finish\""), std::string::npos) << run;
  EXPECT_LT(Field(run, "max_sag"), 0.05) << run;
  ASSERT_FALSE(reset.empty()) << r.out;
  EXPECT_LT(Field(reset, "max_pose_error"), 1e-4) << reset;
}

TEST(HeadlessStage, ARoadOnlySpanCollapses) {
  auto r = Headless("--headless --stage 1A --solution " TRUSSWORK_TEST_DIR "/data/1A-road-only.json --run --seconds 12");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string run = PhaseLine(r.out, "run");
  EXPECT_EQ(Field(PhaseLine(r.out, "build"), "beams"), 2);
  // The collapse must show in three ways: the bridge no longer stands, joints broke, and the run
  // ended as a fall.
  EXPECT_EQ(Field(run, "standing"), 0) << run;
  EXPECT_GT(Field(run, "broken_joints"), 0) << run;
  EXPECT_NE(run.find("\"result\":\"fall\""), std::string::npos) << run;
}

/// The run line without its wall-clock time.
std::string Simulated(const std::string& line) {
  // Cuts from the field's name through the comma after it, so wall_ms must not be the last field
  // of the line. A line without the field comes back unchanged.
  size_t at = line.find("\"wall_ms\":");
  size_t end = line.find(',', at);
  return at == std::string::npos ? line : line.substr(0, at) + line.substr(end + 1);
}

TEST(HeadlessStage, TheDrawbridgeOpensForTheShipClosesAndCarriesTheCarThenResets) {
  // Kept in a variable because the second run below must use exactly the same arguments.
  const std::string args = "--headless --stage 4A --solution " + kData + "/solutions/4A.json --run --beams --reset";
  auto r = Headless(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string run = PhaseLine(r.out, "run"), reset = PhaseLine(r.out, "reset");
  EXPECT_EQ(Field(PhaseLine(r.out, "build"), "beams"), 12);
  EXPECT_NE(run.find("\"ship\":\"passed\""), std::string::npos) << run;
  // The rams take about 2 s to raise the span, the ship 4 s to the end of its lane.
  EXPECT_GT(Field(run, "ship_s"), 5);
  // About 2 s for the rams plus 4 s for the ship makes 6, with room on both sides. The lower bound
  // also shows that the ship waited for the span.
  EXPECT_LT(Field(run, "ship_s"), 8);
  EXPECT_NE(run.find("\"result\":\"finish\""), std::string::npos) << run;
  EXPECT_EQ(Field(run, "broken_joints"), 0) << run;
  EXPECT_LT(Field(reset, "max_pose_error"), 1e-4) << reset;
  EXPECT_LT(Field(reset, "ram_length_error"), 1e-4) << reset;

  // The same run again is the same run, to the last digit: the run line, every beam's line
  // (its peak load and colour) and the reset.
  auto again = Headless(args);
  EXPECT_EQ(Simulated(PhaseLine(again.out, "run")), Simulated(run));
  // Takes everything after the run line: it finds the run phase, then the end of that line, and
  // starts one character later. The beam and reset lines follow there.
  auto beamLines = [](const std::string& out) { return out.substr(out.find('\n', out.find("\"phase\":\"run\"")) + 1); };
  // Without this, two outputs that both lacked beam lines could still compare equal.
  EXPECT_NE(beamLines(r.out).find("\"phase\":\"beam\""), std::string::npos) << r.out;
  EXPECT_EQ(beamLines(again.out), beamLines(r.out));
}

TEST(HeadlessStage, AShipUnderAFixedBridgeSailsAtOnceAndTheCarCrossesAfterIt) {
  auto r = Headless("--headless --stage 4B --solution " + kData + "/solutions/4B.json --run --reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string run = PhaseLine(r.out, "run");
  EXPECT_NE(run.find("\"ship\":\"passed\""), std::string::npos) << run;
  // 34 m at 8 m/s is 4.25 s, so the limit leaves a little over a second of slack and no time for a
  // span to be raised.
  EXPECT_LT(Field(run, "ship_s"), 5.5) << "no span to wait for: 34 m at 8 m/s";
  EXPECT_NE(run.find("\"result\":\"finish\""), std::string::npos) << run;
  EXPECT_EQ(Field(run, "standing"), 1) << run;
  EXPECT_LT(Field(PhaseLine(r.out, "reset"), "max_pose_error"), 1e-4);
}

TEST(HeadlessStage, ASpanThatGoesDownStopsTheShipAndTheRunFails) {
  auto r = Headless("--headless --stage 4A --solution " TRUSSWORK_TEST_DIR "/data/4A-span-too-low.json --run --seconds 60 --reset");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string run = PhaseLine(r.out, "run");
  EXPECT_NE(run.find("\"ship\":\"hit\""), std::string::npos) << run;
  // The time is printed for a ship that passed; one that was hit must have no such field.
  EXPECT_EQ(run.find("ship_s"), std::string::npos) << run;
  EXPECT_NE(run.find("\"result\":\"fail\""), std::string::npos) << run;
  // The limit given is 60 s, so staying under 10 shows that the hit itself ended the run.
  EXPECT_LT(Field(run, "sim_seconds"), 10) << "the run ends soon after the hit, not at the time limit";
  // Back to building, the bridge, the rams and the stopped ship are where they started.
  std::string reset = PhaseLine(r.out, "reset");
  EXPECT_LT(Field(reset, "max_pose_error"), 1e-4) << reset;
  EXPECT_LT(Field(reset, "ram_length_error"), 1e-4) << reset;
}

TEST(HeadlessStage, ARamTooWeakForItsLeafFailsTheRunInsteadOfWaitingForTheSpan) {
  // The drawbridge with rams of 2 kN: they break on their way out, with each leaf on them.
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("tw-weak-rams-" + std::to_string(::getpid()));
  fs::create_directories(dir / "stages");
  std::ifstream in(kData + "/stages/4A.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string strong = "\"MaxPowerHydro\": 40000";
  // If the text were missing, find would return npos and replace would throw; the check gives a
  // plain failure instead.
  ASSERT_NE(text.find(strong), std::string::npos);
  text.replace(text.find(strong), strong.size(), "\"MaxPowerHydro\": 2000");
  std::ofstream(dir / "stages" / "4A.json") << text;
  auto r = Headless("--headless --stage 4A --solution " + kData + "/solutions/4A.json --run --seconds 60 --reset",
                    "TRUSSWORK_DATA=" + dir.string());
  // The program has finished with the folder by now. Removing it ahead of the checks means a
  // failed assertion leaves nothing behind.
  fs::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string run = PhaseLine(r.out, "run");
  EXPECT_GT(Field(run, "broken_joints"), 0) << run;
  EXPECT_NE(run.find("\"result\":\"fail\""), std::string::npos) << run;
  // The ship waits for the raised span, which never comes once the rams break, so it neither
  // passes nor is hit.
  EXPECT_NE(run.find("\"ship\":\"none\""), std::string::npos) << "the ship never sailed: " << run;
  EXPECT_LT(Field(run, "sim_seconds"), 5) << "the run ends soon after the break, not at the time limit";
  std::string reset = PhaseLine(r.out, "reset");
  EXPECT_LT(Field(reset, "max_pose_error"), 1e-4) << reset;
  // The broken rams too must be back at their starting length.
  EXPECT_LT(Field(reset, "ram_length_error"), 1e-4) << reset;
}

TEST(HeadlessStage, ABrokenStageFileIsOneClearErrorLine) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / ("tw-broken-data-" + std::to_string(::getpid()));
  fs::create_directories(dir / "stages");
  std::ifstream in(kData + "/stages/1A.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // 18 is the length of the text searched for. Its first occurrence has to belong to the second
  // anchor, since the message expected below names anchors[1].
  text.replace(text.find("\"position\": [1, 0]"), 18, "\"position\": [1]");
  std::ofstream(dir / "stages" / "1A.json") << text;
  auto r = Headless("--headless --stage 1A", "TRUSSWORK_DATA=" + dir.string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("1A.json: field 'anchors[1].position' must be a pair of numbers"), std::string::npos) << r.err;
  // Nothing may be printed on standard output, not even a build line, when the stage cannot be
  // read.
  EXPECT_TRUE(r.out.empty());
  // The folder holds 1A.json alone, so any other stage code is a missing file there.
  auto missing = Headless("--headless --stage 9H", "TRUSSWORK_DATA=" + dir.string());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("9H.json: cannot be read"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tw
