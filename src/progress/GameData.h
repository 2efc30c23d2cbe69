#pragma once
#include <string>

namespace tw {

/// The folder holding data/stages and data/solutions: $TRUSSWORK_DATA, else "data" beside
/// the program or one level up, else the source tree's data folder.
std::string GameDataDir();

}  // namespace tw
