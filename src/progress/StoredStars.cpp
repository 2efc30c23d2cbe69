#include "progress/StoredStars.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StageCode.h"

namespace tw {

int StoredStars(const KeyValueStore* store, std::string_view code) {
  if (!store) return 0;
  // Read as a float first: converting an out-of-range double to int is undefined.
  float v = store->GetFloat(code, 0);
  if (!(v >= 0 && v <= 3) || v != std::floor(v)) return 0;
  return static_cast<int>(v);
}

int StoredStars(Engine& engine, std::string_view code) { return StoredStars(engine.GetSystem<KeyValueStore>(), code); }

int TotalStoredStars(Engine& engine) {
  const auto* store = engine.GetSystem<KeyValueStore>();
  int total = 0;
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap; ++i)
    total += StoredStars(store, StageCode::FromIndex(i).ToString());
  return total;
}

}  // namespace tw
