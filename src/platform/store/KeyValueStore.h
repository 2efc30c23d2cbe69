#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/EngineSystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

/// The persistent key-value store: integers and floats under text keys, one SQLite file.
/// Every set is written through at once (WAL journal), so a crash right after a set
/// loses nothing. A store file that cannot be opened or read is moved aside (never
/// deleted) with an error line, and the game goes on with an empty store.
/// Installed on the engine as a system, so components reach it with GetSystem.
class KeyValueStore : public EngineSystem {
 public:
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

  /// False when even the fallback (an in-memory store) had to be used.
  bool persistent() const { return persistent_; }
  const std::string& path() const { return path_; }
  static std::string DefaultDirectory();

 private:
  bool Open(const std::string& file);
  bool Check();
  void MoveAside(const std::string& why);
  void Close();
  void Prepare();
  bool Write(std::string_view key, bool isFloat, double value);
  bool Read(std::string_view key, double& value) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool persistent_ = false;
};

}  // namespace tw
