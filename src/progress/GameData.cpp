/*
 * Picks the data folder: an empty environment value counts as unset, and a folder near the program
 * counts only if it holds stages.
 */
#include "progress/GameData.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace tw {

std::string GameDataDir() {
  if (const char* env = std::getenv("TRUSSWORK_DATA"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
      if (fs::exists(dir / "stages", ec)) return dir.string();
  return TRUSSWORK_SOURCE_DATA_DIR;
}

}  // namespace tw
