/*
 * Launches the built program through a shell, once per case, and judges each test run only by the
 * JSON-like report line it prints. RunLine captures the output and cuts out that line, then Field
 * pulls single values from it as raw text. The tests compare those values with the expected end of
 * the run: which bridges carry which vehicle, where the vehicle stops and whether joints broke.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace {

/// Runs the real binary headless and returns its "run" report line.
std::string RunLine(const std::string& args) {
  std::string cmd = std::string(TRUSSWORK_BINARY) + " --headless " + args + " 2>/dev/null";
  // If popen fails the pointer is null: the loop below reads nothing, the deleter is not called,
  // and the caller gets an empty line.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out, line;
  std::array<char, 512> buf{};
  while (pipe && fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  size_t at = out.find("\"phase\":\"run\"");
  if (at == std::string::npos) return "";
  size_t start = out.rfind('{', at), end = out.find('\n', at);
  // Without a closing newline `end` is npos; the length is then huge and substr clamps it to the
  // end of the output.
  return out.substr(start, end - start);
}

std::string Field(const std::string& line, const std::string& name) {
  std::smatch m;
  // A string value keeps its quotes in the capture, which is why callers compare with "\"finish\""
  // and not with plain finish.
  std::regex re("\"" + name + "\":(\"[^\"]*\"|[-0-9.]+|true|false)");
  return std::regex_search(line, m, re) ? m[1].str() : "";
}

const std::string kData = std::string(TRUSSWORK_TEST_DIR) + "/../data/";

struct Drive {
  const char* what;
  std::string args;
  const char* result;
};

TEST(HeadlessRun, ShippedSolutionsFinishAndNoBridgeFalls) {
  const Drive drives[] = {
      {"1A, car, shipped bridge", "--stage 1A --solution " + kData + "solutions/1A.json --run", "\"finish\""},
      {"1B, truck, shipped bridge", "--stage 1B --solution " + kData + "solutions/1B.json --run", "\"finish\""},
      {"1C, head truck and trailer, shipped bridge", "--stage 1C --solution " + kData + "solutions/1C.json --run", "\"finish\""},
      {"1D, car, shipped cable bridge", "--stage 1D --solution " + kData + "solutions/1D.json --run", "\"finish\""},
      {"1A, car, no bridge", "--stage 1A --run", "\"fall\""},
  };
  for (const Drive& d : drives) {
    SCOPED_TRACE(d.what);
    std::string line = RunLine(d.args);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(Field(line, "result"), d.result) << line;
    std::string field = Field(line, "vehicle_x");
    // std::stof throws on empty text, so a missing field has to end the test here first.
    ASSERT_FALSE(field.empty()) << line;
    float x = std::stof(field);
    if (std::string(d.result) == "\"fall\"") {
      EXPECT_LT(x, 1.0f) << "in the gap: " << line;
    } else {
      // Its front is in the finish box (x from 6); a truck's centre is a few metres behind,
      // but on the far bank (which starts at x = 1) either way.
      EXPECT_GT(x, 3.0f) << "at the finish: " << line;
    }
  }
}

TEST(HeadlessRun, TheCarsBridgeBreaksUnderTheTruck) {
  std::string car = RunLine("--stage 1A --solution " + kData + "solutions/1A.json --run");
  std::string truck = RunLine("--stage 1B --solution " + std::string(TRUSSWORK_TEST_DIR) + "/data/testrun-1B-car-bridge.json --run");
  ASSERT_FALSE(car.empty());
  ASSERT_FALSE(truck.empty());
  EXPECT_EQ(Field(car, "result"), "\"finish\"") << car;
  EXPECT_EQ(Field(car, "broken_joints"), "0") << car;
  EXPECT_EQ(Field(truck, "result"), "\"fall\"") << truck;
  // Requires a broken joint, so that a truck that merely drove off an intact bridge does not pass.
  EXPECT_NE(Field(truck, "broken_joints"), "0") << truck;
}

}  // namespace
