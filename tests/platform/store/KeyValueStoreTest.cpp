// The saved-progress store: values, keys, durability across a killed process, and
// recovery from a damaged file.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <set>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

/// Collects error lines while alive.
class Errors {
 public:
  // Replaces the log's sink and keeps the one it displaced. The new sink captures this object, so
  // it must stay in place until the destructor has run.
  Errors() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      // The line arrives as a view, so its text is copied into a string here. Lines of other
      // levels are dropped, and the previous sink sees nothing meanwhile.
      if (level == Log::Level::Error) lines.emplace_back(line);
    });
  }
  // Restores the old sink first, while lines still exists. Nested collectors must therefore end in
  // the reverse order of their creation.
  ~Errors() { Log::SetSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal. Each test gets a new directory and shares no file with another.
    char pattern[] = "/tmp/tw-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string db() const { return dir + "/progress.db"; }
  // Lists the damaged databases that were set aside. SQLite's companion files ending in -wal and
  // -shm are left out, so the size of the result is the number of databases.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with("progress.db.corrupt-") &&
          !e.path().filename().string().ends_with("-wal") && !e.path().filename().string().ends_with("-shm"))
        out.push_back(e.path());
    return out;
  }
  void WriteGarbage(const std::string& text) {
    // Replaces the whole file, or creates it when no store has run yet, so the store finds exactly
    // these bytes.
    std::ofstream f(db(), std::ios::binary | std::ios::trunc);
    f << text;
  }
};

TEST_F(KeyValueStoreTest, MissingKeysReadTheirDefaults) {
  KeyValueStore store(dir);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.path(), db());
  EXPECT_EQ(store.GetInt("1A"), 0);
  EXPECT_EQ(store.GetInt("TargetLevelIndex", 0), 0);
  EXPECT_EQ(store.GetInt("never", 42), 42);
  EXPECT_FLOAT_EQ(store.GetFloat("Panel"), 0.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("never", 2.5f), 2.5f);
  // Reading with a default must not create the key.
  EXPECT_FALSE(store.HasKey("1A"));
}

struct IntCase {
  const char* key;
  int value;
};

class IntValueTest : public KeyValueStoreTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntValueTest, IntegersComeBackExactlyAfterReopening) {
  {
    KeyValueStore store(dir);
    store.SetInt(GetParam().key, GetParam().value);
    // None of the cases stores -7, so a lost value cannot pass for the right one. With a default
    // of 0, the case that stores 0 would prove nothing.
    EXPECT_EQ(store.GetInt(GetParam().key, -7), GetParam().value);
  }
  // The first store is closed at the end of the block above, so the value can come only from the
  // file.
  KeyValueStore reopened(dir);
  EXPECT_EQ(reopened.GetInt(GetParam().key, -7), GetParam().value);
  EXPECT_TRUE(reopened.HasKey(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntValueTest,
    ::testing::Values(IntCase{"1A", 3}, IntCase{"score12C", 1450}, IntCase{"scoremap12", 9001},
                      IntCase{"3star16H", 1}, IntCase{"countReview", 0}, IntCase{"min", INT32_MIN},
                      IntCase{"max", INT32_MAX}, IntCase{"negative", -25},
                      // Keys are bound as parameters, so quotes and SQL-looking text are just text.
                      IntCase{"it's", 5}, IntCase{"\"quoted\"", 6}, IntCase{"x'); DROP TABLE kv; --", 7},
                      IntCase{"a;b", 8}, IntCase{"%_*", 9}, IntCase{"Bahasa Indonésia ✓", 10}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(KeyValueStoreTest, FloatsComeBackExactly) {
  // The comparisons are exact, as any float converts to a double and back unchanged. The values
  // include one close to the largest float and one with no exact binary form.
  for (float v : {0.0f, 1.0f, 2.0f, 0.55f, 0.1f, -3.25f, 1e-7f, 3.4e38f}) {
    KeyValueStore store(dir);
    store.SetFloat("Grid", v);
    EXPECT_EQ(store.GetFloat("Grid"), v);
    // Opened while the first store is still open, so a write must be visible to a second
    // connection without closing the first.
    KeyValueStore reopened(dir);
    EXPECT_EQ(reopened.GetFloat("Grid"), v);
  }
}

TEST_F(KeyValueStoreTest, ConcatenatedKeysOfTwoDigitMapsAreTheirOwn) {
  KeyValueStore store(dir);
  store.SetInt(std::string("score") + "12C", 700);
  store.SetInt(std::string("scoremap") + "12", 700);
  store.SetInt("score1C", 11);
  store.SetInt("scoremap1", 11);
  EXPECT_EQ(store.GetInt("score12C"), 700);
  EXPECT_EQ(store.GetInt("score1C"), 11);
  // The keys that were never written lie close to ones that were, so matching by prefix or by
  // suffix would show up here as a value other than 0.
  EXPECT_EQ(store.GetInt("score2C"), 0);
  EXPECT_EQ(store.GetInt("scoremap12"), 700);
  EXPECT_EQ(store.GetInt("scoremap1"), 11);
  EXPECT_EQ(store.GetInt("scoremap"), 0);
  EXPECT_EQ(store.GetInt("12C"), 0);
}

TEST_F(KeyValueStoreTest, KeysAreCaseSensitiveAndExact) {
  KeyValueStore store(dir);
  store.SetInt("Tutorial", 1);
  EXPECT_EQ(store.GetInt("tutorial"), 0);
  EXPECT_EQ(store.GetInt("Tutorial "), 0);
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
}

TEST_F(KeyValueStoreTest, OverwriteDeleteAndDeleteAll) {
  KeyValueStore store(dir);
  store.SetInt("1A", 1);
  store.SetInt("1A", 3);
  EXPECT_EQ(store.GetInt("1A"), 3);
  store.SetFloat("1A", 2.5f);  // the kind follows the last write
  EXPECT_FLOAT_EQ(store.GetFloat("1A"), 2.5f);
  store.DeleteKey("1A");
  EXPECT_FALSE(store.HasKey("1A"));
  // After the delete neither the float nor the integer written before it comes back.
  EXPECT_EQ(store.GetInt("1A", -1), -1);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  store.SetInt("c", 3);
  store.Save();
  // The first store is still open here, so the deletion and the later write must both have reached
  // the file.
  KeyValueStore reopened(dir);
  EXPECT_EQ(reopened.GetInt("c"), 3);
  EXPECT_FALSE(reopened.HasKey("a"));
}

TEST_F(KeyValueStoreTest, ASetSurvivesTheProcessBeingKilledRightAfter) {
  // The child writes and kills itself at once: no destructor, no flush, no checkpoint.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The store is opened in the child, since an SQLite connection must not be carried across a
    // fork. The parent opens its own only after the child has ended.
    KeyValueStore store(dir);
    store.SetInt("TargetLevelIndex", 37);
    store.SetInt("score12C", 1450);
    store.SetFloat("Panel", 2.0f);
    // SIGKILL cannot be caught, so the store's destructor has no chance to run.
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Makes sure the child died from its own kill. If it had exited with 3 or crashed earlier, the
  // reads below would say nothing about durability.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  Errors errors;
  KeyValueStore store(dir);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("TargetLevelIndex"), 37);
  EXPECT_EQ(store.GetInt("score12C"), 1450);
  EXPECT_FLOAT_EQ(store.GetFloat("Panel"), 2.0f);
  EXPECT_TRUE(errors.lines.empty());
  // An interrupted run is not damage: the file must be opened as it is, with no error and no copy
  // set aside.
  EXPECT_TRUE(Aside().empty());
}

struct GarbageCase {
  const char* name;
  std::string bytes;
};

class CorruptFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(CorruptFileTest, IsMovedAsideKeptAndTheGameStartsWithDefaults) {
  WriteGarbage(GetParam().bytes);
  // Has to exist before the store, because the damage is found and reported while the store is
  // opened.
  Errors errors;
  KeyValueStore store(dir);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("1A"), 0);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("moved to"), std::string::npos);
  EXPECT_NE(errors.lines[0].find(".corrupt-"), std::string::npos);
  auto aside = Aside();
  // Stops the test when nothing was set aside, as the next line reads the first entry.
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream in(aside[0], std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, GetParam().bytes) << "the damaged file is kept byte for byte";
  // The fresh store works and persists.
  store.SetInt("1A", 2);
  KeyValueStore reopened(dir);
  EXPECT_EQ(reopened.GetInt("1A"), 2);
}

// The generator has a fixed seed, so the bytes are the same in each run and a failure can be
// repeated. A shorter result is the beginning of a longer one.
std::string RandomBytes(size_t n) {
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// The header string is built with an explicit length of 16 to keep its final zero byte, which a
// plain C string would lose. Without it the header would not be a complete SQLite one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptFileTest,
    ::testing::Values(GarbageCase{"Text", "this is not a database, just some words\n"},
                      GarbageCase{"RandomPage", RandomBytes(4096)}, GarbageCase{"RandomLarge", RandomBytes(40000)},
                      // A real header followed by junk pages.
                      GarbageCase{"HeaderThenJunk", std::string("SQLite format 3\0", 16) + RandomBytes(8192)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeyValueStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
  WriteGarbage("first damaged file");
  { KeyValueStore store(dir); }
  WriteGarbage("second damaged file");
  { KeyValueStore store(dir); }
  auto aside = Aside();
  // Names that differ only by the second would collide here, and one damaged file would replace
  // the other.
  ASSERT_EQ(aside.size(), 2u);
  // A directory is listed in no fixed order, so the contents are compared as a set.
  std::set<std::string> contents;
  for (auto& p : aside) {
    std::ifstream in(p, std::ios::binary);
    contents.insert(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  EXPECT_EQ(contents, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(KeyValueStoreTest, AnUnusableDirectoryFallsBackToMemoryWithAnError) {
  Errors errors;
  std::string blocker = dir + "/file";
  // The temporary stream is closed at the end of this statement, so the blocking file exists
  // before the store tries to create its directory.
  std::ofstream(blocker) << "x";
  KeyValueStore store(blocker + "/sub");  // a directory under a file cannot exist
  EXPECT_FALSE(store.persistent());
  EXPECT_FALSE(errors.lines.empty());
  // Without a file the store must still work for the session, so that the game can go on.
  store.SetInt("1A", 3);
  EXPECT_EQ(store.GetInt("1A"), 3);
}

TEST_F(KeyValueStoreTest, DefaultDirectoryFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the text that getenv returned. Afterwards the
  // old pointer is tested only for null, which tells an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(KeyValueStore::DefaultDirectory(), dir + "/trusswork");
  {
    // Built without a directory, so it uses the default one. That now lies inside the test's
    // directory and is removed with it.
    KeyValueStore store;
    EXPECT_EQ(store.path(), dir + "/trusswork/progress.db");
  }
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(KeyValueStoreTest, AnEmptyKeyIsAKeyLikeAnyOther) {
  Errors errors;
  KeyValueStore store(dir);
  // SQLite stores NULL when text is bound from a null pointer, so this view must be turned into an
  // empty text to be the same key as "".
  store.SetInt(std::string_view{}, 5);  // a view with no storage at all
  EXPECT_EQ(store.GetInt(""), 5);
  EXPECT_EQ(store.GetInt(std::string_view{}), 5);
  store.DeleteKey(std::string_view{});
  EXPECT_FALSE(store.HasKey(""));
  EXPECT_TRUE(errors.lines.empty());
}

// A hand-edited or damaged file: each bad row reads as the caller's default, with one error
// line per key however often it is read, and the game never converts an out-of-range double.
TEST_F(KeyValueStoreTest, ValuesOfTheWrongKindOrRangeReadAsTheDefaultReportedOnce) {
  { KeyValueStore create(dir); }
  // A direct connection bypasses the checks in SetInt and SetFloat. The table kv is already there,
  // since a store was opened and closed just before.
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &file), SQLITE_OK);
  // Each row is a key, a kind and a value, where kind 0 is read as an integer and 1 as a float.
  // SQLite turns 9e999 into infinity, while 1e300 is a finite double too large for a float.
  const char* rows =
      "INSERT INTO kv VALUES('huge', 0, 1e30);"
      "INSERT INTO kv VALUES('low', 0, -3e9);"
      "INSERT INTO kv VALUES('fraction', 0, 2.5);"
      "INSERT INTO kv VALUES('text', 0, 'three');"
      "INSERT INTO kv VALUES('blob', 0, x'0102');"
      "INSERT INTO kv VALUES('kindflag', 7, 1);"
      "INSERT INTO kv VALUES('asfloat', 1, 2);"
      "INSERT INTO kv VALUES('infinite', 1, 9e999);"
      "INSERT INTO kv VALUES('toobig', 1, 1e300);"
      "INSERT INTO kv VALUES('numerictext', 0, '12');"
      "INSERT INTO kv VALUES('fine', 0, -2147483648);";
  ASSERT_EQ(sqlite3_exec(file, rows, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(file);

  Errors errors;
  KeyValueStore store(dir);
  for (const char* key : {"huge", "low", "fraction", "text", "blob", "kindflag", "asfloat"}) {
    EXPECT_EQ(store.GetInt(key, 7), 7) << key;
    // The second read must give the default again but add no second error line.
    EXPECT_EQ(store.GetInt(key, 7), 7) << key;
  }
  EXPECT_EQ(store.GetFloat("infinite", 0.5f), 0.5f);
  EXPECT_EQ(store.GetFloat("toobig", 0.5f), 0.5f);
  EXPECT_EQ(store.GetFloat("huge", 0.5f), 0.5f) << "an integer is not read as a float";
  EXPECT_EQ(store.GetInt("numerictext"), 12) << "SQLite keeps numeric text as a number";
  EXPECT_EQ(store.GetInt("fine"), -2147483648);
  // Seven keys from the integer loop plus "infinite" and "toobig". Reading "huge" as a float adds
  // none, because that key has already been reported.
  EXPECT_EQ(errors.lines.size(), 9u) << "one line per bad key";
  ASSERT_FALSE(errors.lines.empty());
  // The loop reads "huge" first, so its message is the first line.
  EXPECT_NE(errors.lines[0].find("'huge' holds 1e+30, not a 32-bit integer; it reads as 7."), std::string::npos)
      << errors.lines[0];
}

TEST_F(KeyValueStoreTest, ANonFiniteFloatIsNotWritten) {
  KeyValueStore store(dir);
  store.SetFloat("Grid", 1);
  Errors errors;
  // A refused write leaves the stored 1 in place. Unlike bad reads, which are reported once per
  // key, each refused write gives its own line, so two are expected for the same key.
  store.SetFloat("Grid", std::numeric_limits<float>::infinity());
  store.SetFloat("Grid", std::nanf(""));
  EXPECT_EQ(store.GetFloat("Grid"), 1.0f);
  EXPECT_EQ(errors.lines.size(), 2u);
}

}  // namespace
}  // namespace tw
