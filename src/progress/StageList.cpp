/*
 * Builds the stage table by probing each folder for a file of every possible stage code. The first
 * folder to provide an index keeps it, so the order of the AddDataFolder calls decides: the game's
 * own data, then the packs sorted by path. SetPackRoot has to run before Installed, or the packs
 * are left out.
 */
#include "progress/StageList.h"

#include <algorithm>
#include <filesystem>

#include "progress/GameData.h"
#include "progress/StageFile.h"
#include "shared/StageCode.h"

namespace fs = std::filesystem;

namespace tw {

namespace {
std::string& PackRoot() {
  static std::string root;
  return root;
}
}  // namespace

void StageList::SetPackRoot(std::string root) { PackRoot() = std::move(root); }

StageList StageList::Installed() {
  StageList list;
  list.AddDataFolder(GameDataDir());
  std::error_code ec;
  if (PackRoot().empty() || !fs::is_directory(PackRoot(), ec)) return list;
  // Packs in name order, so which pack provides a stage never depends on the file system.
  std::vector<fs::path> packs;
  for (const auto& entry : fs::directory_iterator(PackRoot(), ec))
    if (entry.is_directory() && !entry.path().filename().string().starts_with(".")) packs.push_back(entry.path());
  std::sort(packs.begin(), packs.end());
  for (const auto& pack : packs) list.AddDataFolder(pack.string());
  return list;
}

void StageList::AddDataFolder(const std::string& dataDir) {
  constexpr int kAll = StageCode::kMaps * StageCode::kStagesPerMap;
  for (int i = 0; i < kAll; ++i) {
    std::string path = StageFile::PathFor(dataDir, StageCode::FromIndex(i).ToString());
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    // Grows only as far as a file was found, which keeps count() right: stages 0 and 3 give four
    // entries, with 1 and 2 empty.
    if (static_cast<int>(paths_.size()) <= i) paths_.resize(i + 1);
    if (paths_[i].empty()) paths_[i] = path;
  }
}

const std::string& StageList::PathOf(int index) const {
  static const std::string kNone;
  return index >= 0 && index < count() ? paths_[index] : kNone;
}

}  // namespace tw
