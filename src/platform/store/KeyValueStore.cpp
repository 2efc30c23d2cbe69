#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace tw {
namespace {
// An empty view may carry no pointer at all, and SQLite binds a null pointer as NULL,
// not as the empty text: the key column refuses NULL and no row would ever match.
void BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string DescribeValue(const KeyValueStore::StoredValue& v) {
  if (v.kind == KeyValueStore::ValueKind::Unreadable) return "holds something that is not a number";
  std::ostringstream s;
  s << "holds " << (v.kind == KeyValueStore::ValueKind::Float ? "the float " : "") << v.value;
  return s.str();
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

KeyValueStore::KeyValueStore(std::string directory, std::string fileName, std::string what, bool quiet)
    : what_(std::move(what)), quiet_(quiet) {
  if (directory.empty()) directory = DefaultDirectory();
  path_ = (fs::path(directory) / fileName).string();
  std::error_code ec;
  if (fs::exists(directory, ec) && !fs::is_directory(directory, ec)) {
    FallBackToMemory(directory + " is a file, not a folder");
    return;
  }
  fs::create_directories(directory, ec);
  if (std::error_code probe; ec && !fs::is_directory(directory, probe)) {
    FallBackToMemory("the folder " + directory + " cannot be made (" + ec.message() + ")");
    return;
  }
  std::string why;
  Opened opened = OpenFile(why);
  if (opened == Opened::Damaged && MoveAside(why)) opened = OpenFile(why);
  if (opened == Opened::Ok) {
    persistent_ = true;
    return;
  }
  // A store of ours that opens but cannot be written (read-only) keeps its values readable
  // for the session; a damaged one or another program's is not read.
  std::vector<Row> rows = opened == Opened::ReadOnly ? ReadAllRows() : std::vector<Row>{};
  FallBackToMemory(why, rows);
}

KeyValueStore::~KeyValueStore() { Close(); }

std::string KeyValueStore::Describe(int rc) const {
  std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  int err = db_ ? sqlite3_system_errno(db_) : 0;
  if (err != 0) text += " (" + std::string(std::strerror(err)) + ")";
  return text;
}

std::string KeyValueStore::WriteFailure(int rc) const {
  // SQLite reports a full disk as a plain I/O error when the write was refused outright, and
  // the system's own reason is often gone by then: ask the file system directly.
  struct statvfs disk {};
  std::string folder = fs::path(path_).parent_path().string();
  if (rc == SQLITE_FULL || (statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 && disk.f_bavail == 0))
    return "the disk holding " + path_ + " is full";
  std::string why = "writing to " + path_ + " failed: " + Describe(rc);
  rlimit limit{};
  std::error_code ec;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    uintmax_t largest = std::max(fs::file_size(path_, ec), fs::file_size(path_ + "-wal", ec));
    if (!ec && largest + 65536 >= limit.rlim_cur)
      why += " (the file-size limit of " + std::to_string(limit.rlim_cur) + " bytes is reached)";
  }
  return why;
}

KeyValueStore::Opened KeyValueStore::OpenFile(std::string& why) {
  Close();
  std::error_code ec;
  if (fs::is_directory(path_, ec)) {
    why = path_ + " is a folder, not a store file";
    return Opened::Unusable;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = path_ + " cannot be opened: " + Describe(rc);
    return Opened::Unusable;
  }
  sqlite3_busy_timeout(db_, 2000);
  Opened checked = Check(why);
  if (checked == Opened::Ok && !Prepare()) {
    why = path_ + " cannot be used: " + Describe(sqlite3_errcode(db_));
    return Opened::Unusable;
  }
  return checked;
}

KeyValueStore::Opened KeyValueStore::Check(std::string& why) {
  // SQLite opens a file it may not write read-only without a word; every write would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = path_ + " is read-only";
    return Opened::ReadOnly;
  }
  auto failed = [&](int rc, const char* doing) {
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      why = path_ + " is locked by another program (is another copy of the game running?)";
    } else if (rc == SQLITE_FULL) {
      why = "the disk holding " + path_ + " is full";
    } else if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
      why = path_ + " is damaged (" + Describe(rc) + ")";
      return Opened::Damaged;  // only a file that is not a database, or a damaged one, is moved aside
    } else {
      why = path_ + " " + doing + ": " + Describe(rc);
    }
    return Opened::Unusable;
  };
  // Everything is read before anything is written, so a file that is not ours stays as it was.
  sqlite3_stmt* st = nullptr;
  if (int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr); rc != SQLITE_OK)
    return failed(rc, "cannot be read");
  int rc = sqlite3_step(st);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return failed(rc, "cannot be read");
  if (verdict != "ok") {
    why = path_ + " is damaged (" + verdict + ")";
    return Opened::Damaged;
  }
  // A valid database holding anything but our one table is another program's file: it is
  // not ours to move or to write into.
  std::string layout;
  const char* kLayout =
      "SELECT name || '(' || (SELECT group_concat(name) FROM pragma_table_info(m.name)) || ')' FROM sqlite_schema m "
      "WHERE type = 'table' ORDER BY name";
  if ((rc = sqlite3_prepare_v2(db_, kLayout, -1, &st, nullptr)) != SQLITE_OK) return failed(rc, "cannot be read");
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    layout += (layout.empty() ? "" : ", ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return failed(rc, "cannot be read");
  if (!layout.empty() && layout != "kv(key,is_float,value)") {
    why = path_ + " belongs to another program (it holds " + layout + ")";
    return Opened::Unusable;
  }
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"})
    if ((rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, "cannot be read");
  if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, "cannot be written");
  return Opened::Ok;
}

bool KeyValueStore::MoveAside(const std::string& why) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
  // rename() replaces an existing file: never let one damaged file bury an earlier one.
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path_ + ".corrupt-" + std::to_string(stamp) + "." + std::to_string(n);
  Close();
  fs::rename(path_, aside, ec);
  if (ec) {
    Tell(what_ + ": " + why + ", and it cannot be moved aside (" + ec.message() + ").");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  Tell(what_ + ": " + why + "; it was moved to " + aside + " and the game starts with defaults.");
  return true;
}

namespace {
std::vector<KeyValueStore::Row> RowsOf(sqlite3* db) {
  std::vector<KeyValueStore::Row> rows;
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, "SELECT key, is_float, value FROM kv", -1, &st, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(st, 0);
    rows.push_back({key ? reinterpret_cast<const char*>(key) : "", sqlite3_column_int(st, 1) != 0,
                    sqlite3_column_double(st, 2)});
  }
  sqlite3_finalize(st);
  return rows;
}

/// A file name as a URI path: the few characters a URI gives a meaning to are escaped.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

std::vector<KeyValueStore::Row> KeyValueStore::ReadAllRows() const {
  std::vector<Row> rows = RowsOf(db_);
  if (!rows.empty()) return rows;
  // A read-only store in a read-only folder cannot get the lock files a normal read needs;
  // read it as an unchanging file instead.
  sqlite3* frozen = nullptr;
  if (sqlite3_open_v2(("file:" + UriPath(path_) + "?immutable=1").c_str(), &frozen,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    rows = RowsOf(frozen);
  sqlite3_close(frozen);
  return rows;
}

void KeyValueStore::FallBackToMemory(const std::string& why, const std::vector<Row>& rows) {
  Close();
  persistent_ = false;
  problem_ = why;
  Tell(what_ + " cannot be kept: " + why +
             ". This session's progress is kept in memory only and is lost when the game closes.");
  sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  Prepare();
  for (const Row& row : rows) Write(row.key, row.isFloat, row.value);
}

void KeyValueStore::Close() {
  for (sqlite3_stmt** st : {&get_, &set_, &del_}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool KeyValueStore::Prepare() {
  return sqlite3_prepare_v2(db_, "SELECT is_float, value FROM kv WHERE key = ?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO kv(key, is_float, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET is_float = excluded.is_float, value = excluded.value",
                            -1, &set_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

KeyValueStore::StoredValue KeyValueStore::Lookup(std::string_view key) const {
  StoredValue out;
  if (!get_) return out;
  sqlite3_reset(get_);
  BindKey(get_, key);
  if (sqlite3_step(get_) == SQLITE_ROW) {
    int flagType = sqlite3_column_type(get_, 0), valueType = sqlite3_column_type(get_, 1);
    sqlite3_int64 flag = sqlite3_column_int64(get_, 0);
    bool numeric = valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER;
    if (!numeric || flagType != SQLITE_INTEGER || (flag != 0 && flag != 1)) {
      out.kind = ValueKind::Unreadable;
    } else {
      out.kind = flag ? ValueKind::Float : ValueKind::Int;
      out.value = sqlite3_column_double(get_, 1);
    }
  }
  sqlite3_reset(get_);
  return out;
}

void KeyValueStore::ReportBadValue(std::string_view key, const std::string& problem, const std::string& fallback) const {
  if (!reported_.emplace(key).second) return;
  Log::Error(what_ + ": '" + std::string(key) + "' " + problem + "; it reads as " + fallback + ".");
}

bool KeyValueStore::Write(std::string_view key, bool isFloat, double value) {
  if (!set_) return false;
  sqlite3_reset(set_);
  BindKey(set_, key);
  sqlite3_bind_int(set_, 2, isFloat ? 1 : 0);
  sqlite3_bind_double(set_, 3, value);
  int rc = sqlite3_step(set_);
  std::string why = rc == SQLITE_DONE ? "" : WriteFailure(rc);  // before the reset clears the reason
  sqlite3_reset(set_);
  if (rc == SQLITE_DONE) return true;
  if (!persistent_) return false;  // memory itself ran out: nothing better to fall back to
  // The disk filled up or the file was taken away mid-session: keep playing in memory with
  // everything read so far, this write included, and say so once.
  std::vector<Row> rows = ReadAllRows();
  FallBackToMemory(why, rows);
  Write(key, isFloat, value);
  return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  StoredValue v = Lookup(key);
  if (v.kind == ValueKind::Absent) return defaultValue;
  // Only a whole number inside 32 bits converts without undefined behaviour.
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  if (v.kind == ValueKind::Int && std::isfinite(v.value) && v.value >= lo && v.value <= hi && v.value == std::trunc(v.value))
    return static_cast<int>(v.value);
  ReportBadValue(key, DescribeValue(v) + ", not a 32-bit integer", std::to_string(defaultValue));
  return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  StoredValue v = Lookup(key);
  if (v.kind == ValueKind::Absent) return defaultValue;
  if (v.kind == ValueKind::Float && std::isfinite(v.value) && std::abs(v.value) <= std::numeric_limits<float>::max())
    return static_cast<float>(v.value);
  std::ostringstream fallback;
  fallback << defaultValue;
  ReportBadValue(key, DescribeValue(v) + ", not a finite float", fallback.str());
  return defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, false, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, which the table refuses; infinity would read back as bad.
  if (!std::isfinite(value)) {
    Log::Error(what_ + ": '" + std::string(key) + "' was not written: the value is not a finite number.");
    return;
  }
  Write(key, true, value);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Lookup(key).kind != ValueKind::Absent; }

void KeyValueStore::Tell(const std::string& line) const {
  if (quiet_)
    Log::Debug(line);
  else
    Log::Error(line);
}

std::vector<std::string> KeyValueStore::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  sqlite3_stmt* st = nullptr;
  // substr instead of LIKE: the prefix is data and may hold '%' or '_'.
  if (!db_ || sqlite3_prepare_v2(db_, "SELECT key FROM kv WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1, &st,
                                 nullptr) != SQLITE_OK)
    return keys;
  BindKey(st, prefix);
  while (sqlite3_step(st) == SQLITE_ROW)
    if (const unsigned char* text = sqlite3_column_text(st, 0)) keys.emplace_back(reinterpret_cast<const char*>(text));
  sqlite3_finalize(st);
  return keys;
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
