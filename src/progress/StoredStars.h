#pragma once
#include <string_view>

namespace tw {

class Engine;

/// The best star rating saved for a stage code ("1A" … "16H"): 0 to 3; a damaged value reads
/// 0, so it never unlocks a stage or a map. The stage cards, buttons and locks read here.
int StoredStars(Engine& engine, std::string_view code);
/// The sum over all 128 stage codes, each once.
int TotalStoredStars(Engine& engine);

}  // namespace tw
