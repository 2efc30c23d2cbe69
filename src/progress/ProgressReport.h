#pragma once
#include <string>

namespace tw {

class SavedProgress;

/// The saved progress as one JSON line, for tools and tests (`trusswork --progress`):
/// {"stages":{"1A":{"stars":3,"score":504},…},"maps":{"1":504,…},"total":504,"stars":3}
/// Stages appear once finished (stars or score above 0), maps once their sum is above 0.
std::string ProgressJson(const SavedProgress& progress);

}  // namespace tw
