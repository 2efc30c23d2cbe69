/*
 * Reads the saved style once at start and stores new choices; storing one leaves Cek as it was.
 */
#include "editing/StyleManager.h"

#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"

namespace tw {

void StyleManager::Start() {
  Cek = SavedProgress::Of(engine()).GetInt(kKey);
}

void StyleManager::SetIntStyle(int value) {
  SavedProgress::Of(engine()).SetInt(kKey, value);
}

}  // namespace tw
