/*
 * Builds a hidden red strip on its own canvas and shows it while the engine's KeyValueStore
 * reports that it is not persistent. Install wires the pieces together; after that Update polls
 * the store and touches the UI only when the answer changes.
 */
#include "progress/StoreNotice.h"

#include <cctype>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace tw {

StoreNotice* StoreNotice::Install(Engine& engine) {
  World& world = engine.world();
  // Above every screen's canvas: the notice must not hide behind a panel.
  Canvas* canvas = UiFactory::CreateCanvas(world, "StoreNotice", {1280, 720}, 1000);
  world.MarkPersistent(canvas->gameObject());
  UiImage* strip = UiFactory::CreateImage(canvas->transform(), "Banner", {0, 40}, {1240, 60},
                                          {0.55f, 0.08f, 0.06f, 1}, {0.5f, 0});
  UiText* text = UiFactory::CreateText(strip->transform(), "Text", "", {0, 0}, {1220, 56}, 19);
  text->color = {1, 1, 1, 1};
  auto* notice = canvas->gameObject()->AddComponent<StoreNotice>();
  notice->banner_.Reset(strip->gameObject());
  notice->text_ = text;
  // Hidden to match the initial shown_ = false, so Update has nothing to do while the store is
  // persistent.
  strip->gameObject()->SetActive(false);
  return notice;
}

void StoreNotice::Update() {
  auto* store = engine().GetSystem<KeyValueStore>();
  bool show = store && !store->persistent();
  if (show == shown_ || !banner_) return;
  shown_ = show;
  if (show) {
    std::string why = store->problem();
    // toupper is undefined for negative char values, hence the unsigned char cast; "disk full"
    // becomes "Disk full".
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    text_->set_text("Progress is not being saved this session: it is kept in memory until the game closes.\n" + why + ".");
  }
  banner_->SetActive(show);
}

}  // namespace tw
