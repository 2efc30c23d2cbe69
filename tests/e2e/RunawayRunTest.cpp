// A bridge whose simulation blows up (bodies a thousandth of a kilogram under a 100 t truck,
// all within the stage limits) ends its run at once as a failure with one line, not a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "testrun/RunGuard.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

TEST(RunawayRun, EndsAsAFailureWithOneLine) {
  std::string data = std::string(::testing::TempDir()) + "tw-runaway-data";
  fs::remove_all(data);
  fs::copy(std::string(TRUSSWORK_TEST_DIR) + "/../data", data, fs::copy_options::recursive);
  nlohmann::json stage = nlohmann::json::parse(std::ifstream(data + "/stages/1A.json"));
  stage["tuning"].update({{"MassPoint_OnJointBeams", 0.001}, {"Mass_SnapPoints", 0.001}, {"MassVehicle", 100000},
                          {"MaxPowerRoad", 1e8}, {"MaxPowerBeam1", 1e8}});
  std::ofstream(data + "/stages/1A.json") << stage.dump();

  auto r = test::RunTrusswork("--headless --stage 1A --solution " + data + "/solutions/1A.json --run",
                              "env TRUSSWORK_DATA=" + data);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string run = test::PhaseLine(r.out, "run");
  EXPECT_EQ(test::Field(run, "stopped"), 1) << run;
  EXPECT_EQ(test::Field(run, "standing"), 0) << run;
  EXPECT_NE(run.find("\"result\":\"fail\""), std::string::npos) << run;
  EXPECT_LT(test::Field(run, "sim_seconds"), 30) << "stopped before the run's full length";
  EXPECT_LT(test::Field(run, "wall_ms") / 1000, RunGuard::WallLimit(test::Field(run, "sim_seconds")));
  size_t first = r.err.find("the simulation blew up");
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("the simulation blew up", first + 1), std::string::npos) << "said once";
  fs::remove_all(data);
}

}  // namespace
}  // namespace tw
