/*
 * Copies three remote values into the saved progress, with booleans stored as 1 or 0, and repeats
 * this after each completed fetch.
 */
#include "services/RemoteSettings.h"

#include <string_view>

#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"
#include "services/RemoteConfig.h"

namespace tw {
namespace {

void Keep(SavedProgress& progress, std::string_view key, int value) {
  // Skips the write when nothing changed.
  if (progress.GetInt(key) != value) progress.SetInt(key, value);
}

}  // namespace

void StoreRemoteSettings(Engine& engine, const RemoteConfig& config) {
  SavedProgress progress = SavedProgress::Of(engine);
  Keep(progress, SaveKeys::kSorry, config.GetInt("NewSorryInt", 0));
  Keep(progress, SaveKeys::kShareButton, config.GetBool("Share_OnOff", false) ? 1 : 0);
  Keep(progress, SaveKeys::kIapRate, config.GetBool("InAppRate", false) ? 1 : 0);
}

void StoreRemoteSettingsOnEveryFetch(Engine& engine) {
  auto* config = engine.GetSystem<RemoteConfig>();
  if (!config) return;
  Engine* e = &engine;
  // The fetched flag is ignored, so a failed fetch stores the current values again.
  config->Subscribe([e, config](bool) { StoreRemoteSettings(*e, *config); });
}

}  // namespace tw
