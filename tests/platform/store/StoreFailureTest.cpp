// The saved-progress store when it cannot be used as it is: every cause gets its own honest
// reason, the session keeps its progress in memory, and nothing that is not damaged is moved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// Binary mode keeps the bytes as stored, so two results can be compared to see whether a file
// changed. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// What a store reported while it was opened and used: its error lines and state.
struct Outcome {
  std::string errors;  // every error line, one per line
  // Starts as true so that a run which never records the state fails the fallback check.
  bool persistent = true;
  std::string problem;
};

// Collects error lines by swapping the log sink for the length of `use`. A store built inside
// `use` also dies inside it, so errors logged by its constructor and its destructor are both
// caught.
Outcome Observe(const std::function<void(Outcome&)>& use) {
  Outcome o;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    // The added newline lets ExpectMemoryFallback count error lines by counting '\n'.
    if (level == Log::Level::Error) o.errors += std::string(line) + "\n";
  });
  use(o);
  // The sink holds a reference to the local `o`, so it must be taken out before the function
  // returns.
  Log::SetSink(std::move(previous));
  return o;
}

/// Runs `body` in a child process and hands back what it wrote. `unprivileged` drops root
/// first, so file permissions mean what they mean for a player; `fileLimit` caps the size of
/// any file the child writes (a disk that fills up).
std::string InChild(const std::function<std::string()>& body, bool unprivileged, rlim_t fileLimit = RLIM_INFINITY) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // Root switch, signal and size limit are all set after the fork, so they bind the child and
  // leave the test process as it was.
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group is changed first, because after the user is dropped the process no longer has the
    // right to change it. A run that is not root skips both calls.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (fileLimit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing us
      rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::string out = body();
    if (write(fds[1], out.data(), out.size()) < 0) _exit(3);
    // _exit ends the child here, without running the exit handlers or flushing the stdio buffers
    // it inherited from the test runner.
    _exit(0);
  }
  // The parent's copy of the write end has to go, or the read loop below would never see end of
  // file.
  close(fds[1]);
  std::string out;
  char buf[4096];
  // Reads until the child's end closes. A child that exits early leaves an empty report, and the
  // callers' searches in it then fail.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}

class StoreFailureTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tw-store-fail-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    chmod(dir.c_str(), 0755);  // an unprivileged child may look in, not write
  }
  void TearDown() override {
    std::error_code ec;
    // Some tests take the write permission off the folder. It has to come back first, or an
    // unprivileged run could not delete the entries.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  // A store moved aside is recognised by ".corrupt-" in its file name, at any depth below the test
  // folder.
  bool NothingMovedAside() const {
    for (auto& e : fs::recursive_directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
  }
};

/// Uses a store in `where`: it must fall back to memory with one line naming the reason,
/// hold what is set in it, and move nothing.
void ExpectMemoryFallback(const Outcome& o, const std::string& reason) {
  EXPECT_FALSE(o.persistent);
  EXPECT_NE(o.errors.find(reason), std::string::npos) << o.errors;
  // Exactly one line is allowed. This also catches the extra line OpenAndUse adds when a value is
  // lost, which would make the count 2.
  EXPECT_EQ(std::count(o.errors.begin(), o.errors.end(), '\n'), 1) << o.errors;
  EXPECT_NE(o.errors.find("kept in memory only"), std::string::npos) << o.errors;
  EXPECT_EQ(o.errors.find("moved to"), std::string::npos) << o.errors;
  // "not an error" is SQLite's message text for success, so finding it would mean the reason was
  // taken from a call that had not failed.
  EXPECT_EQ(o.errors.find("not an error"), std::string::npos) << o.errors;
  EXPECT_NE(o.problem.find(reason), std::string::npos) << o.problem;
}

// Opens a store, sets one value and reads it back. The state is copied into the outcome while the
// store is still alive, and a value that does not come back is reported as an additional error
// line.
Outcome OpenAndUse(const std::string& where) {
  return Observe([&](Outcome& o) {
    KeyValueStore store(where);
    store.SetInt("1A", 3);
    o.persistent = store.persistent();
    o.problem = store.problem();
    if (store.GetInt("1A") != 3) o.errors += "the session lost a value set in it\n";
  });
}

TEST_F(StoreFailureTest, PlacesThatCannotHoldAStoreAreNamedForWhatTheyAre) {
  std::ofstream(dir + "/plain") << "a file";
  // Makes a folder where the database file would be, so the store's folder is fine and only
  // progress.db is not.
  fs::create_directories(dir + "/db-is-folder/progress.db");
  struct Case {
    std::string where, reason;
  } cases[] = {
      {dir + "/plain", "is a file, not a folder"},
      {dir + "/plain/sub", "cannot be made (Not a directory)"},
      {dir + "/" + std::string(300, 'x'), "cannot be made (File name too long)"},
      {dir + "/db-is-folder", "is a folder, not a store file"},
  };
  // The reasons in brackets are the system's own error texts. A path below a plain file gives "Not
  // a directory", and a 300-character name is over the 255 that common file systems allow.
  for (const Case& c : cases) {
    // The trace is cut to 80 characters because one of the paths holds a 300-character name.
    SCOPED_TRACE(c.where.substr(0, 80));
    ExpectMemoryFallback(OpenAndUse(c.where), c.reason);
  }
  EXPECT_TRUE(NothingMovedAside());
  EXPECT_EQ(ReadFile(dir + "/plain"), "a file");
}

TEST_F(StoreFailureTest, ALongPathThroughTheEnvironmentDoesNotAbort) {
  // Copied into a string before setenv runs, since the pointer from getenv may not stay valid
  // after the variable changes.
  std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", (dir + "/" + std::string(300, 'y')).c_str(), 1);
  Outcome o = OpenAndUse("");
  saved.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", saved.c_str(), 1);
  ExpectMemoryFallback(o, "File name too long");
}

// Runs statements straight through SQLite, without the store. Results are not checked here, and
// the file is created if it does not exist.
void Sql(const std::string& file, const char* statements) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST_F(StoreFailureTest, AnotherProgramsDatabaseIsLeftAsItIs) {
  // The foreign table is also called kv but has two columns, while the store's own kv takes three
  // values (see the insert in the lock test). The table name alone therefore cannot tell them
  // apart.
  Sql(dir + "/progress.db", "CREATE TABLE kv(key TEXT, value TEXT); INSERT INTO kv VALUES('1A', 'theirs');");
  std::string before = ReadFile(dir + "/progress.db");
  ExpectMemoryFallback(OpenAndUse(dir), "belongs to another program (it holds kv(key,value))");
  // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
  EXPECT_TRUE(ReadFile(dir + "/progress.db") == before) << "another program's file is not changed";
  EXPECT_TRUE(NothingMovedAside());
}

TEST_F(StoreFailureTest, AStoreLockedByAnotherProgramIsNotTakenOver) {
  { KeyValueStore store(dir); }
  // Another process holds the file in an exclusive transaction for the whole test.
  int ready[2], release[2];
  // Two pipes order the processes: `ready` says the lock is held, and `release` keeps the holder
  // alive until the store has been tried.
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t holder = fork();
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/progress.db").c_str(), &db);
    // The transaction is left open and never committed, so the lock lasts until the process ends
    // and the 'held' row does not stay in the store.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('held', 0, 1);", nullptr,
                 nullptr, nullptr);
    char c = 1;
    if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) < 0) _exit(1);
    _exit(0);
  }
  char c = 0;
  // Without this wait the store could open before the holder has its lock.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  Outcome o = OpenAndUse(dir);
  // The holder sits in read() until this byte arrives, so waiting for it before writing would hang
  // the test.
  ASSERT_EQ(write(release[1], &c, 1), 1);
  waitpid(holder, nullptr, 0);
  ExpectMemoryFallback(o, "is locked by another program (is another copy of the game running?)");
  EXPECT_TRUE(NothingMovedAside());
}

TEST_F(StoreFailureTest, AReadOnlyStoreKeepsItsValuesForTheSessionAndIsNotTouched) {
  {
    KeyValueStore store(dir);
    store.SetInt("1A", 2);
    store.SetFloat("Panel", 1.0f);
  }
  // With the side files gone, progress.db is the only source the values can come from.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(dir + "/progress.db" + suffix);
  chmod((dir + "/progress.db").c_str(), 0444);
  // The folder loses write permission too, so SQLite cannot create new side files next to the
  // database.
  chmod(dir.c_str(), 0555);
  std::string before = ReadFile(dir + "/progress.db");
  // The child shares no memory with the test, and a failed EXPECT inside it would be lost, so it
  // sends its findings back as text to be searched here.
  std::string report = InChild(
      [&] {
        std::string r;
        Outcome o = Observe([&](Outcome& out) {
          KeyValueStore store(dir);
          out.persistent = store.persistent();
          out.problem = store.problem();
          r += "kept=" + std::to_string(store.GetInt("1A")) + "," + std::to_string(store.GetFloat("Panel")) + "\n";
          // A key that was not in the file, to show that new values are held as well as the loaded
          // ones.
          store.SetInt("1B", 1);
          r += "session=" + std::to_string(store.GetInt("1B")) + "\n";
        });
        return r + "persistent=" + std::to_string(o.persistent) + "\n" + o.errors;
      },
      /*unprivileged=*/true);
  // std::to_string prints the float as 1.000000, so the search stops at "1.0". The bool below
  // prints as 0 or 1.
  EXPECT_NE(report.find("kept=2,1.0"), std::string::npos) << report;
  EXPECT_NE(report.find("session=1"), std::string::npos) << report;
  EXPECT_NE(report.find("persistent=0"), std::string::npos) << report;
  EXPECT_NE(report.find("is read-only"), std::string::npos) << report;
  EXPECT_EQ(report.find("moved to"), std::string::npos) << report;
  EXPECT_TRUE(ReadFile(dir + "/progress.db") == before) << "a read-only store is not changed";
  EXPECT_TRUE(NothingMovedAside());
}

TEST_F(StoreFailureTest, AFolderThePlayerMayNotWriteIsNamedWithTheSystemsReason) {
  chmod(dir.c_str(), 0555);
  std::string report = InChild(
      [&] {
        // The subfolder does not exist yet, so the store has to create it, which mode 0555 on the
        // parent forbids.
        Outcome o = OpenAndUse(dir + "/trusswork");
        return "persistent=" + std::to_string(o.persistent) + "\n" + o.errors;
      },
      /*unprivileged=*/true);
  EXPECT_NE(report.find("persistent=0"), std::string::npos) << report;
  EXPECT_NE(report.find("cannot be made (Permission denied)"), std::string::npos) << report;
}

TEST_F(StoreFailureTest, ADiskThatFillsUpMidSessionKeepsEverythingInMemory) {
  std::string report = InChild(
      [&] {
        std::string r;
        Outcome o = Observe([&](Outcome& out) {
          KeyValueStore store(dir);
          int n = 0;
          // Each key is at least 204 characters, so 2000 of them need over 400,000 bytes and must
          // pass the 262,144-byte limit first. The loop ends after the write that loses
          // persistence, and ++n still runs for it, so n counts the failing value.
          for (; n < 2000 && store.persistent(); ++n) store.SetInt("key" + std::to_string(n) + std::string(200, 'k'), n);
          out.persistent = store.persistent();
          int kept = 0;
          // The default of -1 equals no i, so a lost value cannot be counted as kept.
          for (int i = 0; i < n; ++i) kept += store.GetInt("key" + std::to_string(i) + std::string(200, 'k'), -1) == i;
          r += "written=" + std::to_string(n) + " kept=" + std::to_string(kept) + "\n";
        });
        return r + "persistent=" + std::to_string(o.persistent) + "\n" + o.errors;
      },
      /*unprivileged=*/false, /*fileLimit=*/256 * 1024);
  EXPECT_NE(report.find("persistent=0"), std::string::npos) << report;
  EXPECT_NE(report.find("the file-size limit of 262144 bytes is reached"), std::string::npos) << report;
  int written = 0, kept = 0;
  // The counts can be parsed from the start because the child puts its own text before the state
  // and the error lines.
  ASSERT_EQ(std::sscanf(report.c_str(), "written=%d kept=%d", &written, &kept), 2) << report;
  EXPECT_LT(written, 2000);
  EXPECT_EQ(kept, written) << "every value set, the failing one included, reads back in the session";
}

TEST_F(StoreFailureTest, GarbageInsideAPageIsMovedAsideWithTheCheckersReason) {
  {
    KeyValueStore store(dir);
    // Enough rows for the table to need more than the first 4096 bytes of the file.
    for (int i = 0; i < 400; ++i) store.SetInt("score" + std::to_string(i), i);
    store.Save();
  }
  // A leftover write-ahead log could supply a good copy of the page and hide the damage made
  // below.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(dir + "/progress.db" + suffix);
  {
    // Scribble over the whole second page, a page of the table.
    std::fstream f(dir + "/progress.db", std::ios::in | std::ios::out | std::ios::binary);
    // Offset 4096 is the start of page two when pages are 4096 bytes. Page one, with the file
    // header and the schema, stays whole, so the damage is inside the database and not in its
    // header.
    f.seekp(4096);
    f << std::string(4096, '\x7f');
  }
  Outcome o = Observe([&](Outcome& out) {
    KeyValueStore store(dir);
    out.persistent = store.persistent();
  });
  // Unlike the fallback cases, damage leaves a store that still saves to disk, because the bad
  // file is moved away and a new one takes its place.
  EXPECT_TRUE(o.persistent) << "a fresh store replaces the damaged one";
  EXPECT_NE(o.errors.find("is damaged ("), std::string::npos) << o.errors;
  EXPECT_NE(o.errors.find("moved to"), std::string::npos) << o.errors;
  EXPECT_EQ(o.errors.find("not an error"), std::string::npos) << o.errors;
}

}  // namespace
}  // namespace tw
