#pragma once
#include <string>
#include <vector>

namespace tw {

/// The stage template list: entry i is the stage file of stage index i, or empty where no
/// such stage is installed. Stages come from the game's data folder and from installed
/// content packs; a later folder adds stages, never replaces one already listed.
class StageList {
 public:
  /// Every stage the game has installed: its own, then each installed content pack's.
  static StageList Installed();
  /// The folder holding the installed content packs (set once the data folder is known).
  static void SetPackRoot(std::string root);
  /// Lists data/stages/<code>.json under `dataDir` for every stage code.
  void AddDataFolder(const std::string& dataDir);

  /// One past the highest listed index: "next" past it wraps to stage 0.
  int count() const { return static_cast<int>(paths_.size()); }
  bool empty() const { return paths_.empty(); }
  /// The file of stage `index`, empty when the index is outside the list or has no stage.
  const std::string& PathOf(int index) const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace tw
