#include "editing/StyleManager.h"

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace tw {

void StyleManager::Start() {
  if (auto* store = engine().GetSystem<KeyValueStore>()) Cek = store->GetInt(kKey, 0);
}

void StyleManager::SetIntStyle(int value) {
  if (auto* store = engine().GetSystem<KeyValueStore>()) store->SetInt(kKey, value);
}

}  // namespace tw
