#pragma once
#include <memory>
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
class KeyValueStore : public EngineSystem {
 public:
  /// One stored value, as read back in bulk when the session moves to memory.
  struct Row {
    std::string key;
    bool isFloat;
    double value;
  };

  /// Opens (creating if needed) `directory`/progress.db. An empty directory means
  /// $XDG_DATA_HOME/trusswork, else ~/.local/share/trusswork.
  explicit KeyValueStore(std::string directory = {});
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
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
  bool Read(std::string_view key, double& value) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool persistent_ = false;
  std::string problem_;
};

}  // namespace tw
