// The program's flags: parsing, and the real binary's exit codes and usage text.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tw {
namespace {

// Copies the error text out whether or not parsing succeeded, so a test can check the refusal and
// its reason from one call.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  if (errorOut) *errorOut = error;
  return cl;
}

TEST(CommandLineParseTest, HeadlessFramesAndTheRest) {
  auto cl = Parse({"--headless", "--frames", "120", "--stage", "12C", "--solution", "s.json", "--run", "--seconds",
                   "7.5", "--reset", "--screenshot", "out.png", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 120);
  EXPECT_EQ(cl->stage, "12C");
  EXPECT_EQ(cl->solution, "s.json");
  EXPECT_TRUE(cl->run);
  // The fallback of 0 makes a missing value fail as an ordinary mismatch with 7.5 instead of
  // reading an empty optional.
  EXPECT_DOUBLE_EQ(cl->seconds.value_or(0), 7.5);
  EXPECT_TRUE(cl->reset);
  EXPECT_EQ(cl->screenshot, "out.png");
  EXPECT_EQ(cl->dataDir, "/tmp/x");
  EXPECT_FALSE(cl->help);
}

TEST(CommandLineParseTest, NoFlagsMeansTheWindowAtTheMenu) {
  auto cl = Parse({});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->headless);
  EXPECT_FALSE(cl->frames);
  EXPECT_TRUE(cl->stage.empty());
}

TEST(CommandLineParseTest, ZeroFramesIsAllowed) {
  auto cl = Parse({"--headless", "--frames", "0"});
  ASSERT_TRUE(cl);
  // The frame count is optional, so an explicit 0 must arrive as a set value, distinct from the
  // unset state checked in the test above.
  EXPECT_EQ(cl->frames, 0);
}

// One refused command line, shared by the parser suite and the binary suite. The name becomes the
// test's suffix, so it must be unique within its suite and use only characters GoogleTest accepts
// in names. errorPart is matched as a substring, so the rest of the message may change freely.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* errorPart;
};

class BadFlagsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFlagsTest, AreRefusedWithAOneLineReason) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, &error));
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The quoted fragments show which check refused the input. "--frames --headless" reports a missing
// value because a flag is not taken as one, while "-3" and the empty string are taken as values
// and then refused by content. 1000001 sits just past the frame limit of 1000000, and 99999999999
// would not fit a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFlagsTest,
    ::testing::Values(BadCase{"FramesNotANumber", {"--headless", "--frames", "abc"}, "'abc'"},
                      BadCase{"FramesMissing", {"--headless", "--frames"}, "--frames needs a value"},
                      BadCase{"FramesFollowedByFlag", {"--frames", "--headless"}, "--frames needs a value"},
                      BadCase{"FramesNegative", {"--frames", "-3"}, "'-3'"},
                      BadCase{"FramesTrailingJunk", {"--frames", "10x"}, "'10x'"},
                      BadCase{"FramesFraction", {"--frames", "1.5"}, "'1.5'"},
                      BadCase{"FramesTooLarge", {"--frames", "99999999999"}, "'99999999999'"},
                      BadCase{"FramesEmpty", {"--frames", ""}, "''"},
                      BadCase{"SecondsZero", {"--stage", "1A", "--seconds", "0"}, "'0'"},
                      BadCase{"SecondsNotFinite", {"--stage", "1A", "--seconds", "inf"}, "'inf'"},
                      BadCase{"SecondsNan", {"--stage", "1A", "--seconds", "nan"}, "'nan'"},
                      BadCase{"SecondsHuge", {"--stage", "1A", "--seconds", "1e300"}, "at most 600, not '1e300'"},
                      BadCase{"FramesPastTheLimit", {"--frames", "1000001"}, "0 … 1000000, not '1000001'"},
                      BadCase{"StageLeadingZero", {"--stage", "01A"}, "stage code 1A … 16H (no leading zero), not '01A'"},
                      BadCase{"StageLowerCase", {"--stage", "1a"}, "not '1a'"},
                      BadCase{"StageBeyondTheMaps", {"--stage", "17A"}, "not '17A'"},
                      BadCase{"UnknownFlag", {"--bogus"}, "unknown flag '--bogus'"},
                      BadCase{"EqualsForm", {"--frames=5"}, "unknown flag '--frames=5'"},
                      BadCase{"StrayWord", {"--headless", "extra"}, "unknown flag 'extra'"},
                      BadCase{"StageMissing", {"--stage"}, "--stage needs a value"},
                      BadCase{"DataDirMissing", {"--data-dir"}, "--data-dir needs a value"},
                      BadCase{"RunWithoutStage", {"--headless", "--run"}, "--run and --reset need --stage"},
                      BadCase{"ResetWithoutStage", {"--reset"}, "--run and --reset need --stage"}),
    [](const auto& param) { return std::string(param.param.name); });

// ----- the real binary -----

struct RunResult {
  // Stays -1 when the fork or the wait fails or a signal ends the child, so a crash cannot pass
  // for an expected exit code.
  int exitCode = -1;
  std::string out, err;
};

// Runs the built program as a child process. Each test gets its own temporary directory, which
// holds the child's home, data and captured output and is removed afterwards.
class BinaryTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // A writable array is required because mkdtemp replaces the X characters in place; the
    // finished path is then copied to dir.
    char pattern[] = "/tmp/tw-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_TRUE(fs::exists(TRUSSWORK_BINARY)) << "build the trusswork target first: " << TRUSSWORK_BINARY;
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  /// Runs the program with `args` (no shell), with HOME and XDG_DATA_HOME in the temp dir.
  RunResult Run(const std::vector<std::string>& args) {
    std::string outPath = dir + "/stdout", errPath = dir + "/stderr";
    pid_t pid = fork();
    // Only the child changes its environment and streams, so the test process keeps its own. The
    // settings must come before execv, which passes the current environment on to the program.
    if (pid == 0) {
      setenv("HOME", dir.c_str(), 1);
      setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      // Exit codes 127 for failed redirection and 126 for a failed execv differ from the 0 and 2
      // the tests expect, so a launch problem shows up as a mismatch.
      if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(127);
      std::vector<char*> argv;
      std::string bin = TRUSSWORK_BINARY;
      argv.push_back(bin.data());
      // execv takes pointers to non-const characters, hence the copy. The vector is complete
      // before its pointers are taken, since growing it could move the strings, and it must live
      // until the call.
      std::vector<std::string> copy = args;
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      // Reached only when execv fails, as success replaces the process image. _exit leaves without
      // running the exit handlers inherited from the test process.
      _exit(126);
    }
    RunResult r;
    int status = 0;
    // Waiting for the child first means the output files are complete when they are read below.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    return r;
  }
};

TEST_F(BinaryTest, HeadlessFramesRunsAndExitsZero) {
  // All three runs share one store directory, so the later ones start with what the first left
  // there. Zero frames must also exit normally.
  for (const char* frames : {"0", "1", "60"}) {
    RunResult r = Run({"--headless", "--frames", frames, "--data-dir", dir + "/store"});
    EXPECT_EQ(r.exitCode, 0) << "--frames " << frames << "\n" << r.err;
    EXPECT_EQ(r.err.find("usage:"), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(dir + "/store/progress.db"));
}

// Run points XDG_DATA_HOME at the data folder in the temporary directory, so without --data-dir
// the database is expected under data/trusswork there.
TEST_F(BinaryTest, HeadlessWithoutADataDirUsesXdgDataHome) {
  RunResult r = Run({"--headless", "--frames", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir + "/data/trusswork/progress.db"));
}

// BinaryTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadBinaryFlagsTest : public BinaryTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadBinaryFlagsTest, PrintUsageAndExitTwo) {
  RunResult r = Run(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("usage: trusswork"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().errorPart), std::string::npos) << r.err;
  // Usage and reason belong on stderr; stdout must stay empty on a refusal, whereas --help prints
  // its usage there.
  EXPECT_TRUE(r.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBinaryFlagsTest,
                         ::testing::Values(BadCase{"FramesNotANumber", {"--headless", "--frames", "abc"}, "'abc'"},
                                           BadCase{"FramesMissing", {"--headless", "--frames"}, "needs a value"},
                                           BadCase{"Bogus", {"--bogus"}, "unknown flag '--bogus'"},
                                           BadCase{"BogusAfterGoodFlags", {"--headless", "--frames", "5", "--bogus"},
                                                   "unknown flag '--bogus'"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BinaryTest, HelpPrintsUsageOnStdoutAndExitsZero) {
  RunResult r = Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("usage: trusswork"), std::string::npos);
  EXPECT_NE(r.out.find("--frames N"), std::string::npos);
}

}  // namespace
}  // namespace tw
