#include "progress/AllStar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StageCode.h"

namespace tw {

const MethodTable* AllStar::Methods() const {
  static const MethodTable table = MakeMethods<AllStar>({{"GetAllStar", &AllStar::GetAllStar}});
  return &table;
}

void AllStar::GetAllStar() {
  auto* store = engine().GetSystem<KeyValueStore>();
  if (!store) return;
  int stars = std::clamp(PenambahanStar, 0, 3);
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap; ++i) store->SetInt(StageCode::FromIndex(i).ToString(), stars);
  store->SetInt("Tutorial", 1);
}

}  // namespace tw
