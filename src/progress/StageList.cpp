#include "progress/StageList.h"

#include <filesystem>

#include "progress/GameData.h"
#include "progress/StageFile.h"
#include "shared/StageCode.h"

namespace fs = std::filesystem;

namespace tw {

StageList StageList::Installed() {
  StageList list;
  list.AddDataFolder(GameDataDir());
  return list;
}

void StageList::AddDataFolder(const std::string& dataDir) {
  constexpr int kAll = StageCode::kMaps * StageCode::kStagesPerMap;
  for (int i = 0; i < kAll; ++i) {
    std::string path = StageFile::PathFor(dataDir, StageCode::FromIndex(i).ToString());
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    if (static_cast<int>(paths_.size()) <= i) paths_.resize(i + 1);
    if (paths_[i].empty()) paths_[i] = path;
  }
}

const std::string& StageList::PathOf(int index) const {
  static const std::string kNone;
  return index >= 0 && index < count() ? paths_[index] : kNone;
}

}  // namespace tw
