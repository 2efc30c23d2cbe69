/*
 * Picks the start picture from the stored style, once at start and again on each OnLevelReady
 * event. The subscription lasts from OnEnable to OnDisable, with this object as its key.
 */
#include "editing/MaterialStartUI.h"

#include "construction/BridgeSetup.h"
#include "editing/StyleManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiImage.h"

namespace tw {

void MaterialStartUI::UpdateStyleUI() {
  auto* image = gameObject()->GetComponent<UiImage>();
  if (!image) return;
  auto* store = engine().GetSystem<KeyValueStore>();
  // Without a store the style counts as 0, so the modern picture is shown.
  int style = store ? store->GetInt(StyleManager::kKey, 0) : 0;
  image->spriteTextureId = style > 1 ? Classic : Modern;
}

void MaterialStartUI::OnEnable() {
  BridgeSetup::OnLevelReady.Subscribe(this, [this] { UpdateStyleUI(); });
}

void MaterialStartUI::OnDisable() { BridgeSetup::OnLevelReady.Unsubscribe(this); }

}  // namespace tw
