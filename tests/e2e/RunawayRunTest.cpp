// A bridge whose simulation blows up (bodies a thousandth of a kilogram under a 100 t truck,
// all within the stage limits) ends its run at once as a failure with one line, not a hang:
// in the headless runner, and in the window, where the failed panel says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/Capture.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "testrun/RunGuard.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

/// The game's data in `dir`, with stage `code` tuned so that its reference bridge blows up.
void WriteBlowingUpData(const fs::path& dir, const std::string& code) {
  fs::copy(std::string(TRUSSWORK_TEST_DIR) + "/../data", dir, fs::copy_options::recursive);
  fs::path file = dir / "stages" / (code + ".json");
  nlohmann::json stage = nlohmann::json::parse(std::ifstream(file));
  stage["tuning"].update({{"MassPoint_OnJointBeams", 0.001}, {"Mass_SnapPoints", 0.001}, {"MassVehicle", 100000},
                          {"MaxPowerRoad", 1e8}, {"MaxPowerBeam1", 1e8}});
  std::ofstream(file) << stage.dump();
}

/// The guard's reason is logged exactly once.
void SaidOnce(const std::string& err) {
  size_t first = err.find("the simulation blew up");
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find("the simulation blew up", first + 1), std::string::npos) << "said once";
}

TEST(RunawayRun, EndsAsAFailureWithOneLine) {
  test::TempDir data("tw-runaway-data");
  WriteBlowingUpData(data.path() / "data", "1A");
  std::string dir = data.str() + "/data";
  auto r = test::RunTrusswork("--headless --stage 1A --solution " + dir + "/solutions/1A.json --run", "env TRUSSWORK_DATA=" + dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string run = test::PhaseLine(r.out, "run");
  EXPECT_EQ(test::Field(run, "stopped"), 1) << run;
  EXPECT_EQ(test::Field(run, "standing"), 0) << run;
  EXPECT_NE(run.find("\"result\":\"fail\""), std::string::npos) << run;
  EXPECT_LT(test::Field(run, "sim_seconds"), 30) << "stopped before the run's full length";
  EXPECT_LT(test::Field(run, "wall_ms") / 1000, RunGuard::WallLimit(test::Field(run, "sim_seconds")));
  SaidOnce(r.err);
}

TEST(RunawayRun, InTheWindowStopsOnTheFailedPanel) {
  // 1B: a fresh player's 1A opens on the lesson.
  test::TempDir data("tw-runaway-window");
  WriteBlowingUpData(data.path() / "data", "1B");
  std::string dir = data.str() + "/data", shot = data.str() + "/stopped.png";
  auto r = test::RunTrusswork("--data-dir " + data.str() + "/store --stage 1B --solution " + dir +
                                  "/solutions/1B.json --run --screenshot " + shot,
                              "env -u DISPLAY SDL_VIDEODRIVER=offscreen TRUSSWORK_DATA=" + dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Stage 1B: the test run was stopped as a failure"), std::string::npos) << r.out;
  SaidOnce(r.err);
  // The failed panel's dark card across the middle of the screen, its line in light letters.
  auto image = Capture::LoadImage(shot);
  ASSERT_TRUE(image);
  auto brightness = [&](int x, int yFromTop) {
    const std::uint8_t* p = &image->pixels[static_cast<size_t>((yFromTop * image->width + x) * image->channels)];
    return (p[0] + p[1] + p[2]) / 3;
  };
  EXPECT_LT(brightness(245, 350), 60) << "the card";
  int letters = 0;
  for (int x = 260; x < 1020; ++x) letters += brightness(x, 285) > 180 ? 1 : 0;
  EXPECT_GT(letters, 40) << "the failed line";
}

}  // namespace
}  // namespace tw
