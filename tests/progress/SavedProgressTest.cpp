// The save format's table and the typed reads on top of the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// These tests check the table that says which keys a save may hold, and the typed reads and writes
// that go through it. SaveKeys::Find answers with a key's row, or null for a stranger, and
// SavedProgress holds each stored value against that row. A value of the wrong type or out of
// range reads as zero and logs an error, so one damaged entry cannot spoil a total. The fixture's
// folder backs a real KeyValueStore, which lets a test plant bad values directly and read them
// back through SavedProgress.
TEST(SaveKeys, EveryKeyFindsItsRowAndStrangersFindNone) {
  struct Case {
    const char* key;
    bool found;
    SaveKey::Kind kind;
    double max;
  };
  using K = SaveKey::Kind;
  for (Case c : {Case{"1A", true, K::Int, 3}, Case{"16H", true, K::Int, 3}, Case{"3star12C", true, K::Int, 1},
                 Case{"score12C", true, K::Int, 2147483647.0}, Case{"scoremap12", true, K::Int, 2147483647.0},
                 Case{"scoremap16", true, K::Int, 2147483647.0}, Case{"completemap1A", true, K::Int, 1},
                 Case{"totalscoremap", true, K::Int, 2147483647.0}, Case{"TargetLevelIndex", true, K::Int, 127},
                 Case{"Panel", true, K::Float, 3.4e38}, Case{"Grid", true, K::Float, 3.4e38},
                 Case{"AchievGet3StarIn15Stage", true, K::Int, 2147483647.0}, Case{"17A", false, K::Int, 0},
                 Case{"03C", false, K::Int, 0}, Case{"1I", false, K::Int, 0}, Case{"scoremap17", false, K::Int, 0},
                 Case{"scoremap03", false, K::Int, 0}, Case{"score", false, K::Int, 0},
                 Case{"tutorial", false, K::Int, 0}, Case{"", false, K::Int, 0}}) {
    const SaveKey* row = SaveKeys::Find(c.key);
    EXPECT_EQ(row != nullptr, c.found) << c.key;
    // Strangers have no row to compare. The null check also covers a key that should have been
    // found, since EXPECT_EQ reports the failure and carries on.
    if (!row || !c.found) continue;
    EXPECT_EQ(row->kind, c.kind) << c.key;
    EXPECT_EQ(row->max, c.max) << c.key;
    EXPECT_EQ(row->defaultValue, 0) << c.key;
  }
  EXPECT_EQ(SaveKeys::Score("12C"), "score12C");
  EXPECT_EQ(SaveKeys::ScoreMap(12), "scoremap12");
  EXPECT_EQ(SaveKeys::ThreeStar("3C"), "3star3C");
  EXPECT_EQ(SaveKeys::CompleteMap("3C"), "completemap3C");
}

class SavedProgressTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("tw-saved-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SavedProgressTest, StarsOutsideZeroToThreeAndStrangeKeysReadAsDefaults) {
  KeyValueStore store(dir.string());
  SavedProgress progress(&store);
  // Written straight to the store, because SavedProgress is the layer under test.
  store.SetInt("1A", -5);
  store.SetInt("1B", 4);
  store.SetInt("1C", 2);
  store.SetInt("score1A", -1);
  store.SetFloat("2A", 3);  // a float where the stars are an integer
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  EXPECT_EQ(progress.Stars("1A"), 0);
  EXPECT_EQ(progress.Stars("1B"), 0);
  EXPECT_EQ(progress.Stars("1C"), 2);
  EXPECT_EQ(progress.Stars("2A"), 0);
  EXPECT_EQ(progress.Score("1A"), 0);
  // The sum is 0 + 0 + 2 + 0 for 1A, 1B, 1C and 2A; the rest of the stages were never stored.
  EXPECT_EQ(progress.TotalStars(), 2) << "only the believable star value counts";
  EXPECT_EQ(progress.GetInt("NoSuchKey"), 0);
  progress.SetInt("NoSuchKey", 5);
  EXPECT_FALSE(store.HasKey("NoSuchKey")) << "a key outside the save format is refused";
  EXPECT_EQ(progress.GetFloat("1A"), 0) << "the stars are not a float";
  // The sink writes into the local vector, so it must be gone before the vector is.
  Log::SetSink(std::move(previous));
  // TotalStars reads 1A, 1B and 2A a second time without adding errors, and NoSuchKey is both read
  // and written for one message. 1A counts twice because its two complaints differ: out of range,
  // then wrong type.
  EXPECT_EQ(errors.size(), 6u) << "1A, 1B, 2A, score1A, NoSuchKey once, 1A as a float";
  EXPECT_NE(errors[0].find("'1A' holds -5, outside 0 … 3; it reads as 0."), std::string::npos) << errors[0];
}

TEST_F(SavedProgressTest, WithoutAStoreEveryReadIsItsDefault) {
  SavedProgress progress(nullptr);
  progress.SetInt("1A", 3);
  EXPECT_EQ(progress.Stars("1A"), 0);
  EXPECT_EQ(progress.GetFloat("Panel"), 0);
}

}  // namespace
}  // namespace tw
