// The remote configuration kept on this machine: a fetch completes on the next frame, the
// player's own file wins over the shipped one key by key, and a missing or broken file
// leaves the callers' defaults with at most one line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "app/App.h"
#include "progress/SavedProgress.h"
#include "services/LocalRemoteConfig.h"
#include "support/TempDir.h"

namespace tw {
namespace {

// Each test writes its JSON into a temporary folder, adds a config system that reads those paths,
// and drives one fetch through an engine frame before asking for values. For the fixture's whole
// lifetime the log sink is replaced by one that collects error lines, so a test can check how
// often a bad file is reported as well as which values result.
class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors_.emplace_back(line);
    });
  }
  // The sink captures this fixture, so it is put back before the members it writes to are
  // destroyed.
  ~RemoteConfigTest() override { Log::SetSink(std::move(previous_)); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_.path() / name).string();
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  /// A fetch through the engine's frames; returns what the subscriber heard (-1: nothing yet).
  int Fetch(LocalRemoteConfig& config) {
    int heard = -1;
    int id = config.Subscribe([&](bool fetched) { heard = fetched ? 1 : 0; });
    config.RequestFetch();
    EXPECT_EQ(heard, -1) << "a fetch never completes at once";
    engine_.RunFrames(1);
    // The callback holds a reference to the local heard, so it must be gone before this function
    // returns; a later fetch would otherwise write to a dead variable.
    config.Unsubscribe(id);
    return heard;
  }

  test::TempDir dir_{"tw-remote"};
  // Declared after dir_, so the engine and its systems are destroyed while the folder still
  // exists.
  Engine engine_;
  Log::Sink previous_;
  std::vector<std::string> errors_;
};

TEST_F(RemoteConfigTest, TheLocalFileWinsOverTheShippedOneKeyByKey) {
  auto* config = engine_.AddSystem<LocalRemoteConfig>(Write("shipped.json", R"({"WarmUp": true, "NewSorryInt": 1})"),
                                                      Write("local.json", R"({"WarmUp": false})"));
  EXPECT_TRUE(config->GetBool("WarmUp", true)) << "before the first fetch: the default";
  EXPECT_EQ(Fetch(*config), 1);
  // The default passed is true and the shipped value is true, so false can only come from the
  // local file.
  EXPECT_FALSE(config->GetBool("WarmUp", true));
  EXPECT_EQ(config->GetInt("NewSorryInt", 0), 1);
  EXPECT_EQ(config->GetInt("Share_OnOff", 7), 7) << "a key nobody set";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RemoteConfigTest, ValuesOfAnotherKindReadAsTheDefault) {
  auto* config = engine_.AddSystem<LocalRemoteConfig>(
      Write("shipped.json", R"({"WarmUp": "yes", "A": 1, "B": 1e30, "C": 2.5, "D": true})"), "");
  ASSERT_EQ(Fetch(*config), 1);
  EXPECT_FALSE(config->GetBool("WarmUp", false));
  EXPECT_FALSE(config->GetBool("A", false)) << "a number is not a boolean";
  // 1e30 does not fit an int and 2.5 below is not whole; both give the caller's 3 instead of a
  // clamped or truncated number.
  EXPECT_EQ(config->GetInt("B", 3), 3);
  EXPECT_EQ(config->GetInt("C", 3), 3);
  EXPECT_EQ(config->GetInt("D", 3), 3);
}

TEST_F(RemoteConfigTest, MissingFilesAreNoFaultAndABrokenOneIsReportedOnceAndSkipped) {
  auto* missing = engine_.AddSystem<LocalRemoteConfig>((dir_.path() / "none.json").string(), "");
  EXPECT_EQ(Fetch(*missing), 1);
  EXPECT_TRUE(errors_.empty());

  auto* broken = engine_.AddSystem<LocalRemoteConfig>(Write("shipped.json", R"({"WarmUp": true})"),
                                                      Write("local.json", R"({"WarmUp": fal)"));
  EXPECT_EQ(Fetch(*broken), 0) << "a fetch that could not read everything says so";
  EXPECT_TRUE(broken->GetBool("WarmUp", false)) << "the shipped values stand";
  // The missing file before logged nothing, so this single line belongs to the broken one.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("local.json"), std::string::npos) << errors_[0];
}

TEST(RemoteSettings, EveryCompletedFetchCopiesTheStoredSettingsFromTheRemoteValues) {
  test::TempDir dir("tw-remote-settings");
  Engine engine;
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = dir.str();
  InstallGame(engine, cl);
  SavedProgress progress = SavedProgress::Of(engine);
  auto* config = engine.GetSystem<RemoteConfig>();
  ASSERT_NE(config, nullptr);
  // Opening the stream truncates the file, so each fetch sees only the keys passed to it, not
  // those of the call before.
  auto fetch = [&](const std::string& local) {
    std::ofstream(dir.path() / LocalRemoteConfig::kFileName) << local;
    config->RequestFetch();
    engine.RunFrames(1);
  };
  engine.RunFrames(3);
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 0) << "nothing is fetched unless asked";
  fetch(R"({"NewSorryInt": 1, "Share_OnOff": true, "InAppRate": true})");
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 1);
  EXPECT_EQ(progress.GetInt(SaveKeys::kShareButton), 1);
  EXPECT_EQ(progress.GetInt(SaveKeys::kIapRate), 1);
  fetch(R"({"Share_OnOff": false})");  // the others fall back to their defaults
  // This was 1 after the previous fetch; an absent key is written back as 0 rather than left
  // alone.
  EXPECT_EQ(progress.GetInt(SaveKeys::kSorry), 0);
  EXPECT_EQ(progress.GetInt(SaveKeys::kShareButton), 0);
  EXPECT_EQ(progress.GetInt(SaveKeys::kIapRate), 0);
}

}  // namespace
}  // namespace tw
