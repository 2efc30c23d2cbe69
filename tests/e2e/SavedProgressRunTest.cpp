// Saved progress through the real program: finishes saved under the stage code with the map
// and total sums, a worse result never replacing a better one, a hand-edited store read as
// defaults, and results that survive the program being killed at any moment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/store/KeyValueStore.h"
#include "progress/SavedProgress.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Field;
using test::PhaseLine;
using test::RunTrusswork;

const std::string kData = TRUSSWORK_TEST_DIR "/../data";
const std::string kCostly = TRUSSWORK_TEST_DIR "/data/1A-costly.json";

class SavedProgressRun : public ::testing::Test {
 protected:
  test::TempDir temp{"tw-progress"};
  fs::path dir = temp.path();

  /// Finishes `stage` with `solution`; returns the run line.
  std::string Finish(const std::string& stage, const std::string& solution) {
    auto r = RunTrusswork("--headless --stage " + stage + " --solution " + solution + " --run --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string run = PhaseLine(r.out, "run");
    EXPECT_NE(run.find("\"result\":\"finish\""), std::string::npos) << r.out;
    return run;
  }
  nlohmann::json Progress() {
    auto r = RunTrusswork("--progress --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
};

TEST_F(SavedProgressRun, FinishesSaveTheBetterResultAndTheSums) {
  std::string costly = Finish("1A", kCostly);
  EXPECT_EQ(Field(costly, "finish_stars"), 2);
  EXPECT_EQ(Field(costly, "finish_score"), 234);  // (3000 − 2531) × 0.5
  nlohmann::json p = Progress();
  EXPECT_EQ(p["stages"]["1A"]["stars"], 2);
  EXPECT_EQ(p["stages"]["1A"]["score"], 234);

  std::string good = Finish("1A", kData + "/solutions/1A.json");
  EXPECT_EQ(Field(good, "finish_stars"), 3);
  EXPECT_EQ(Field(good, "finish_score"), 434);
  Finish("1A", kCostly);  // worse again: nothing of the better result is lost
  std::string b = Finish("1B", kData + "/solutions/1B.json");
  int scoreB = static_cast<int>(Field(b, "finish_score"));

  p = Progress();
  EXPECT_EQ(p["stages"]["1A"]["stars"], 3);
  EXPECT_EQ(p["stages"]["1A"]["score"], 434);
  EXPECT_EQ(p["stages"]["1B"]["stars"], Field(b, "finish_stars"));
  EXPECT_EQ(p["maps"]["1"], 434 + scoreB);
  EXPECT_EQ(p["total"], 434 + scoreB);
  EXPECT_EQ(p["stars"], 3 + static_cast<int>(Field(b, "finish_stars")));

  KeyValueStore store(dir.string());
  EXPECT_EQ(store.GetInt("3star1A"), 1);
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  std::ifstream events(dir / "analytics.jsonl");
  int completes = 0;
  for (std::string line; std::getline(events, line);) {
    auto e = nlohmann::json::parse(line);
    EXPECT_TRUE(e.contains("time") && e.contains("stage")) << line;
    completes += e["event"] == "level_complete" ? 1 : 0;
  }
  EXPECT_EQ(completes, 4);
}

TEST_F(SavedProgressRun, AHandEditedStoreOpensWithDefaultsForTheBadKeys) {
  { KeyValueStore create(dir.string()); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO kv VALUES('1A', 0, 1e30);"       // far outside 32 bits
                         "INSERT INTO kv VALUES('1B', 0, -5);"         // stars below 0
                         "INSERT INTO kv VALUES('1C', 0, 'three');"    // text in an integer
                         "INSERT INTO kv VALUES('score1A', 1, 500);"   // a float where an integer belongs
                         "INSERT INTO kv VALUES('scoremap1', 0, 9e99);"
                         "INSERT INTO kv VALUES('Panel', 0, 2);"       // an integer where a float belongs
                         "INSERT INTO kv VALUES('2A', 0, 2);",         // a good value among them
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto r = RunTrusswork("--progress --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json p = nlohmann::json::parse(r.out);
  EXPECT_EQ(p["stages"].size(), 1u) << r.out;
  EXPECT_EQ(p["stages"]["2A"]["stars"], 2);
  EXPECT_EQ(p["maps"].size(), 0u);
  for (const char* key : {"'1A'", "'1B'", "'1C'", "'score1A'", "'scoremap1'"})
    EXPECT_NE(r.err.find(key), std::string::npos) << key << " is reported\n" << r.err;

  // A finish on top writes good values again.
  Finish("1A", kData + "/solutions/1A.json");
  p = Progress();
  EXPECT_EQ(p["stages"]["1A"]["stars"], 3);
  EXPECT_EQ(p["stages"]["1A"]["score"], 434);
  EXPECT_EQ(p["maps"]["1"], 434);
}

/// A running program, its stdout read without blocking.
struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string text;
  void Read() {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  }
};

Child Spawn(const std::vector<std::string>& args) {
  int pipefd[2];
  if (::pipe(pipefd) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 2);
    ::close(pipefd[0]);
    std::vector<char*> argv{const_cast<char*>(TRUSSWORK_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TRUSSWORK_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(pipefd[1]);
  ::fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
  return {pid, pipefd[0], {}};
}

// Children finish stages one after another and are killed at a random moment; whatever a
// child reported as finished must be in the store when it is opened again. Four lanes run
// side by side, each on its own data folder. TW_KILL_TRIALS sets the number of trials.
TEST(SavedProgressKill, EveryReportedFinishSurvivesSigkill) {
  int trials = 200;
  if (const char* env = std::getenv("TW_KILL_TRIALS")) trials = std::atoi(env);
  constexpr int kLanes = 4;
  const std::vector<std::pair<std::string, std::string>> stages{
      {"1A", kCostly}, {"1A", kData + "/solutions/1A.json"}, {"1B", kData + "/solutions/1B.json"},
      {"1C", kData + "/solutions/1C.json"}};
  std::mt19937 rng(12345);
  struct Lane {
    fs::path dir;
    std::map<std::string, std::pair<int, int>> best;  // stage → reported stars, score
  };
  std::vector<Lane> lanes(kLanes);
  for (int i = 0; i < kLanes; ++i) {
    lanes[i].dir = fs::temp_directory_path() / ("tw-kill-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    fs::remove_all(lanes[i].dir);
  }
  // How long four runs side by side take on this machine now: kills fall within 1.3 times that.
  auto t0 = std::chrono::steady_clock::now();
  {
    std::vector<Child> whole;
    for (int i = 0; i < kLanes; ++i)
      whole.push_back(Spawn({"--headless", "--stage", "1A", "--solution", kData + "/solutions/1A.json", "--run",
                             "--data-dir", lanes[i].dir.string()}));
    for (auto& c : whole) {
      ::waitpid(c.pid, nullptr, 0);
      ::close(c.out);
    }
    for (auto& lane : lanes) fs::remove_all(lane.dir);
  }
  auto window = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) * 13 / 10;
  int reported = 0, killedBeforeReport = 0;
  for (int t = 0; t < trials; t += kLanes) {
    std::vector<Child> children;
    std::vector<int> stageOf;
    for (int i = 0; i < kLanes; ++i) {
      int s = static_cast<int>(rng() % stages.size());
      stageOf.push_back(s);
      children.push_back(Spawn({"--headless", "--stage", stages[s].first, "--solution", stages[s].second, "--run",
                                "--data-dir", lanes[i].dir.string()}));
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % window.count());
    while (std::chrono::steady_clock::now() < until) {
      for (auto& c : children) c.Read();
      ::usleep(500);
    }
    for (int i = 0; i < kLanes; ++i) {
      Child& c = children[i];
      ::kill(c.pid, SIGKILL);
      ::waitpid(c.pid, nullptr, 0);
      c.Read();
      ::close(c.out);
      std::string run = PhaseLine(c.text, "run");
      if (run.find("finish_score") == std::string::npos || run.back() != '}') {
        ++killedBeforeReport;
        continue;
      }
      ++reported;
      auto& b = lanes[i].best[stages[stageOf[i]].first];
      b.first = std::max(b.first, static_cast<int>(Field(run, "finish_stars")));
      b.second = std::max(b.second, static_cast<int>(Field(run, "finish_score")));
    }
    for (auto& lane : lanes) {
      KeyValueStore store(lane.dir.string());
      ASSERT_TRUE(store.persistent()) << "the store was never damaged";
      SavedProgress progress(&store);
      for (auto& [code, result] : lane.best) {
        ASSERT_GE(progress.Stars(code), result.first) << code << " in " << lane.dir;
        ASSERT_GE(progress.Score(code), result.second) << code << " in " << lane.dir;
      }
    }
  }
  for (auto& lane : lanes) fs::remove_all(lane.dir);
  std::printf("kill test: %d trials, %d killed after reporting a finish, %d before (kills within %lld ms)\n",
              reported + killedBeforeReport, reported, killedBeforeReport, static_cast<long long>(window.count() / 1000));
  EXPECT_GT(reported, 0);
  EXPECT_GT(killedBeforeReport, 0);
}

}  // namespace
}  // namespace tw
