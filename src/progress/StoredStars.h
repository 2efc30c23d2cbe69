#pragma once
#include <string_view>

namespace tw {

class Engine;
class KeyValueStore;

/// The best star rating saved for a stage code ("1A" … "16H"): 0 to 3. Anything else in the
/// store (a value written by hand, a float, a broken row) reads as 0, so a damaged value
/// never unlocks a stage or a map. Every screen that shows or counts stars reads here.
int StoredStars(const KeyValueStore* store, std::string_view code);
int StoredStars(Engine& engine, std::string_view code);
/// The sum over all 128 stage codes, each once.
int TotalStoredStars(Engine& engine);

}  // namespace tw
