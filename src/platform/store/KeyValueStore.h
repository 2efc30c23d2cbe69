#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

/// The persistent key-value store: integers and floats under text keys, one SQLite file.
/// Every set is written through at once (WAL journal), so a crash right after a set
/// loses nothing. Only a damaged file is moved aside (never deleted), and the game goes on
/// with an empty store there. A store that cannot be used for any other reason (the folder
/// cannot be made, the file is read-only, locked, another program's, the disk is full)
/// is left as it is: the session keeps its progress in memory, with one error line giving
/// the real reason and `problem()` set for the on-screen notice.
/// Installed on the engine as a system, so components reach it with GetSystem.
///
/// Reads are typed and safe: a value of the other kind, a non-finite value, an integer
/// outside 32 bits or with a fraction, or anything this game never writes (text in a
/// hand-edited file) reads as the caller's default, and is reported once per key.
class KeyValueStore : public EngineSystem {
 public:
  /// One stored value, as read back in bulk when the session moves to memory.
  struct Row {
    std::string key;
    bool isFloat;
    double value;
  };
  /// What a key holds. `Unreadable` is a row this game never writes: text or a blob as the
  /// value, or a kind flag other than 0 and 1.
  enum class ValueKind { Absent, Int, Float, Unreadable };
  struct StoredValue {
    ValueKind kind = ValueKind::Absent;
    double value = 0;
  };

  /// Opens (creating if needed) `directory`/`fileName`. An empty directory means
  /// $XDG_DATA_HOME/trusswork, else ~/.local/share/trusswork. `what` names the store in
  /// its messages; a `quiet` store tells why its file cannot be used at the debug level only
  /// (its owner reports the consequence itself).
  explicit KeyValueStore(std::string directory = {}, std::string fileName = "progress.db",
                         std::string what = "Saved progress", bool quiet = false);
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  /// The row under `key` as it is stored, unchecked (for readers with their own checks).
  StoredValue Lookup(std::string_view key) const;
  /// One error line per key and store: "Saved progress: '<key>' <problem>; it reads as <fallback>."
  void ReportBadValue(std::string_view key, const std::string& problem, const std::string& fallback) const;
  bool HasKey(std::string_view key) const;
  /// Every key that starts with `prefix`, in order.
  std::vector<std::string> Keys(std::string_view prefix) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Makes everything written so far durable (a WAL checkpoint); sets are already safe.
  void Save();

  /// False while this session's progress is kept in memory only.
  bool persistent() const { return persistent_; }
  /// Why progress is not being saved, for the player ("" while it is).
  const std::string& problem() const { return problem_; }
  const std::string& path() const { return path_; }
  static std::string DefaultDirectory();

 private:
  /// How opening the file went: usable, damaged (worth moving aside), readable only, or
  /// unusable as it is.
  enum class Opened { Ok, Damaged, ReadOnly, Unusable };

  Opened OpenFile(std::string& why);
  Opened Check(std::string& why);
  bool MoveAside(const std::string& why);
  /// Reopens in memory with `rows`; `why` goes to the log and to `problem()`.
  void FallBackToMemory(const std::string& why, const std::vector<Row>& rows = {});
  std::vector<Row> ReadAllRows() const;
  std::string Describe(int rc) const;
  std::string WriteFailure(int rc) const;
  void Close();
  bool Prepare();
  bool Write(std::string_view key, bool isFloat, double value);

  /// A line about the file itself: an error, or a debug line for a quiet store.
  void Tell(const std::string& line) const;

  std::string what_;
  bool quiet_ = false;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool persistent_ = false;
  std::string problem_;
  mutable std::set<std::string, std::less<>> reported_;  // keys whose bad value was reported
};

}  // namespace tw
