// The content check through the real program: every shipped stage's reference solution
// finishes with three stars and both wrong bridges fail; a stage whose reference no longer
// holds, or whose plain deck already carries the vehicle, is named and fails the check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/RunBinary.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::RunTrusswork;

const fs::path kData = TRUSSWORK_TEST_DIR "/../data";

/// The table row of stage `code` in the check's output.
std::string RowOf(const std::string& out, const std::string& code) {
  std::smatch m;
  std::regex row("(^|\n)(" + code + " [^\n]*)");
  return std::regex_search(out, m, row) ? m[2].str() : std::string();
}

TEST(StageCheck, EveryShippedStageHoldsWithItsReferenceAndFailsWithoutABridge) {
  auto r = RunTrusswork("--check-all --jobs 2");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Maps 1-8 from the data folder, 9-16 from the shipped pack: all of them.
  EXPECT_NE(r.out.find("128 of 128 stages checked: 128 pass, 0 fail"), std::string::npos) << r.out;
  for (const auto& entry : fs::directory_iterator(kData / "stages")) {
    std::string code = entry.path().stem().string();
    std::string row = RowOf(r.out, code);
    EXPECT_NE(row.find(" finish "), std::string::npos) << row;
    EXPECT_TRUE(row.ends_with(" ok")) << row;
  }
}

/// A data folder holding one stage and a solution of our choosing.
class BrokenReference : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("tw-check-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir / "stages");
    fs::create_directories(dir / "solutions");
    fs::copy_file(kData / "stages/1A.json", dir / "stages/1A.json");
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteSolution(const std::string& beams) {
    std::ofstream(dir / "solutions/1A.json") << R"({"stage": "1A", "beams": [)" << beams << "]}";
  }
  test::Run Check() { return RunTrusswork("--check 1A", "TRUSSWORK_DATA=" + dir.string()); }
};

TEST_F(BrokenReference, ADeckOnlyReferenceIsNamedAndFailsTheCheck) {
  WriteSolution(R"({"kind": "road", "from": [-7, 0], "to": [-5, 0]}, {"kind": "road", "from": [-5, 0], "to": [-3, 0]},
                   {"kind": "road", "from": [-3, 0], "to": [-1, 0]}, {"kind": "road", "from": [-1, 0], "to": [1, 0]})");
  auto r = Check();
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(RowOf(r.out, "1A").find("the reference solution does not finish"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 of 128 stages checked: 0 pass, 1 fail"), std::string::npos) << r.out;
}

TEST_F(BrokenReference, AMissingReferenceIsNamed) {
  auto r = Check();
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(RowOf(r.out, "1A").find("no reference solution"), std::string::npos) << r.out;
}

TEST(StageCheckFlags, BadValuesAreRefused) {
  for (const char* args : {"--check 0A", "--check 1I", "--jobs 0", "--jobs 65", "--jobs two"}) {
    auto r = RunTrusswork(std::string("--check-all ") + args);
    EXPECT_EQ(r.exitCode, 2) << args << r.err;
  }
}

}  // namespace
}  // namespace tw
