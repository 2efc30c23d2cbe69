// Any rows in the store's table, as another program or a damaged disk might leave them:
// every typed read of every saved key gives a value in its range, never a crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace {

/// Reads the input as rows: a key, then a kind byte and a value for each of the two columns.
class Rows {
 public:
  Rows(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  std::string Text(size_t maxLength) {
    size_t n = std::min<size_t>(Byte() % (maxLength + 1), static_cast<size_t>(end_ - p_));
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  /// The next eight bytes (fewer at the end) as the bits of a T.
  template <typename T>
  T Bits() {
    T v{};
    size_t n = std::min<size_t>(sizeof v, static_cast<size_t>(end_ - p_));
    std::memcpy(&v, p_, n);
    p_ += n;
    return v;
  }
  /// Binds a value of a kind the input chooses: integer, real, text, blob or NULL.
  void Bind(sqlite3_stmt* st, int column) {
    switch (Byte() % 5) {
      case 0: sqlite3_bind_int64(st, column, Bits<sqlite3_int64>()); break;
      case 1: sqlite3_bind_double(st, column, Bits<double>()); break;
      case 2: sqlite3_bind_text(st, column, Text(12).c_str(), -1, SQLITE_TRANSIENT); break;
      case 3: {
        std::string blob = Text(12);
        sqlite3_bind_blob(st, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(st, column);
    }
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

std::string Folder() {
  static std::string dir = [] {
    // Memory-backed when the system has it: each input writes a fresh database.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string d = (base / ("tw-fuzz-store-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::Log::SetSink([](tw::Log::Level, std::string_view) {});  // the reports are expected; keep the output clean
  std::string file = Folder() + "/progress.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  // The store's own schema: its column types are only affinities, so another writer can still
  // leave text, blobs or odd numbers in them.
  sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, is_float INTEGER NOT NULL, value REAL NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
  Rows rows(data, size);
  std::vector<std::string> keys;
  while (rows.More()) {
    // Half the keys are the game's own, so the typed reads of real keys see the odd values.
    static const std::string kGameKeys[] = {tw::SaveKeys::Stars("1A"),     tw::SaveKeys::ThreeStar("12C"),
                                            tw::SaveKeys::Score("1A"),     tw::SaveKeys::ScoreMap(3),
                                            tw::SaveKeys::CompleteMap("1A"), tw::SaveKeys::kTotalScoreMap,
                                            tw::SaveKeys::kTutorial,       tw::SaveKeys::kTargetLevelIndex,
                                            tw::SaveKeys::kStyle,          tw::SaveKeys::kPanel,
                                            tw::SaveKeys::kGrid,           tw::SaveKeys::kCountReview};
    uint8_t pick = rows.Byte();
    std::string key = pick % 2 ? kGameKeys[pick / 2 % std::size(kGameKeys)] : rows.Text(16);
    keys.push_back(key);
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    rows.Bind(insert, 2);
    rows.Bind(insert, 3);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  tw::KeyValueStore store(Folder());
  tw::SavedProgress progress(&store);
  for (const std::string& key : keys) {
    if (!std::isfinite(store.GetFloat(key))) std::abort();  // a value the game reads is a number it can use
    store.GetInt(key);
    // A key of the save format reads inside its accepted values, whatever is stored.
    if (const tw::SaveKey* row = tw::SaveKeys::Find(key)) {
      double v = row->kind == tw::SaveKey::Kind::Int ? progress.GetInt(key) : progress.GetFloat(key);
      if (!(v >= row->min && v <= row->max)) std::abort();
    }
  }
  return 0;
}
