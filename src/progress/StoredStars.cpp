/*
 * Forwards both star queries to a SavedProgress obtained on each call, caching nothing here.
 */
#include "progress/StoredStars.h"

#include "progress/SavedProgress.h"

namespace tw {

int StoredStars(Engine& engine, std::string_view code) { return SavedProgress::Of(engine).Stars(code); }

int TotalStoredStars(Engine& engine) { return SavedProgress::Of(engine).TotalStars(); }

}  // namespace tw
