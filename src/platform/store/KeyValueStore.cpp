#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace tw {
namespace {
// An empty view may carry no pointer at all, and SQLite binds a null pointer as NULL,
// not as the empty text: the key column refuses NULL and no row would ever match.
void BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, is_float INTEGER NOT NULL, value REAL NOT NULL)";
}

std::string KeyValueStore::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "trusswork").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "trusswork").string();
  return "trusswork-data";
}

KeyValueStore::KeyValueStore(std::string directory) {
  if (directory.empty()) directory = DefaultDirectory();
  std::error_code ec;
  fs::create_directories(directory, ec);
  path_ = (fs::path(directory) / "progress.db").string();
  if (Open(path_) && Check()) {
    persistent_ = true;
    Prepare();
    return;
  }
  MoveAside(db_ ? sqlite3_errmsg(db_) : "cannot open");
  Close();
  if (Open(path_) && Check()) {
    persistent_ = true;
  } else {
    Log::Error("Saved progress cannot be kept at " + path_ + "; this session's progress will not be saved.");
    Close();
    Open(":memory:");
    Check();
  }
  Prepare();
}

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool KeyValueStore::Check() {
  // Reading the schema and an integrity check finds a file that is not a database or is damaged.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  return ok;
}

void KeyValueStore::MoveAside(const std::string& why) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
  // rename() replaces an existing file: never let one damaged file bury an earlier one.
  for (int n = 2; fs::exists(aside); ++n) aside = path_ + ".corrupt-" + std::to_string(stamp) + "." + std::to_string(n);
  Close();
  std::error_code ec;
  fs::rename(path_, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  Log::Error("Saved progress at " + path_ + " could not be read (" + why + "); it was moved to " + aside +
             " and the game starts with defaults.");
}

void KeyValueStore::Close() {
  for (sqlite3_stmt** st : {&get_, &set_, &del_}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void KeyValueStore::Prepare() {
  sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr);
  sqlite3_prepare_v2(db_,
                     "INSERT INTO kv(key, is_float, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET is_float = excluded.is_float, value = excluded.value",
                     -1, &set_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr);
}

bool KeyValueStore::Read(std::string_view key, double& value) const {
  if (!get_) return false;
  sqlite3_reset(get_);
  BindKey(get_, key);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  if (found) value = sqlite3_column_double(get_, 0);
  sqlite3_reset(get_);
  return found;
}

bool KeyValueStore::Write(std::string_view key, bool isFloat, double value) {
  if (!set_) return false;
  sqlite3_reset(set_);
  BindKey(set_, key);
  sqlite3_bind_int(set_, 2, isFloat ? 1 : 0);
  sqlite3_bind_double(set_, 3, value);
  int rc = sqlite3_step(set_);
  sqlite3_reset(set_);
  if (rc != SQLITE_DONE) {
    Log::Error("Saved progress: writing '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  double v = 0;
  return Read(key, v) ? static_cast<int>(v) : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  double v = 0;
  return Read(key, v) ? static_cast<float>(v) : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, false, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Write(key, true, value); }

bool KeyValueStore::HasKey(std::string_view key) const {
  double v = 0;
  return Read(key, v);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (!del_) return;
  sqlite3_reset(del_);
  BindKey(del_, key);
  sqlite3_step(del_);
  sqlite3_reset(del_);
}

void KeyValueStore::DeleteAll() { sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr); }

void KeyValueStore::Save() { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }

}  // namespace tw
