/*
 * Puts the save-format table between callers and the key-value store. Reads and writes both pass
 * through RowFor, which finds the key's row and checks its kind. Reads then hold the value against
 * the row's range and fall back to its default; writes check key and kind only.
 */
#include "progress/SavedProgress.h"

#include <cmath>
#include <sstream>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StageCode.h"

namespace tw {
namespace {

std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// NaN fails both comparisons, so it is rejected like an out-of-range number.
bool Accepts(const SaveKey& row, double v) { return v >= row.min && v <= row.max; }

}  // namespace

SavedProgress SavedProgress::Of(const Engine& engine) { return SavedProgress(engine.GetSystem<KeyValueStore>()); }

const SaveKey* SavedProgress::RowFor(std::string_view key, SaveKey::Kind kind) const {
  const SaveKey* row = SaveKeys::Find(key);
  if (!row) {
    if (store_) store_->ReportBadValue(key, "is not a key of the saved progress", "its default");
    return nullptr;
  }
  if (row->kind != kind) {
    Log::Error("Saved progress: '" + std::string(key) + "' is used as the wrong kind of value.");
    return nullptr;
  }
  return row;
}

template <class T>
T SavedProgress::Read(std::string_view key, SaveKey::Kind kind) const {
  const SaveKey* row = RowFor(key, kind);
  // Without a row there is no default to take, so the result is zero.
  T fallback = row ? static_cast<T>(row->defaultValue) : T{};
  if (!store_ || !row) return fallback;
  T v;
  if constexpr (std::is_same_v<T, int>)
    v = store_->GetInt(key, fallback);
  else
    v = store_->GetFloat(key, fallback);
  if (Accepts(*row, v)) return v;
  // A star rating stored as 7, for example, lies outside 0 … 3: it is reported and read as 0, and
  // the stored value stays as it is.
  store_->ReportBadValue(key, "holds " + Number(v) + ", outside " + Number(row->min) + " … " + Number(row->max),
                         Number(fallback));
  return fallback;
}

int SavedProgress::GetInt(std::string_view key) const { return Read<int>(key, SaveKey::Kind::Int); }
float SavedProgress::GetFloat(std::string_view key) const { return Read<float>(key, SaveKey::Kind::Float); }

void SavedProgress::SetInt(std::string_view key, int value) {
  if (store_ && RowFor(key, SaveKey::Kind::Int)) store_->SetInt(key, value);
}

void SavedProgress::SetFloat(std::string_view key, float value) {
  if (store_ && RowFor(key, SaveKey::Kind::Float)) store_->SetFloat(key, value);
}

void SavedProgress::Flush() {
  if (store_) store_->Save();
}

int SavedProgress::TotalStars() const {
  int total = 0;
  // Goes through the checked read, so a stage with a rejected rating adds 0.
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap; ++i) total += Stars(StageCode::FromIndex(i).ToString());
  return total;
}

}  // namespace tw
