#pragma once

namespace tw {

class Engine;
class RemoteConfig;

/// The remote settings the game keeps in its store, copied there each time a fetch of the
/// remote configuration completes (whoever asked for it): "NewSorryInt" as "sorry" (the
/// loading screen's apology), "Share_OnOff" as "share_Button" and "InAppRate" as "IAP_Rate"
/// (booleans stored as 1 or 0). A key is written only when its value changes.
void StoreRemoteSettings(Engine& engine, const RemoteConfig& config);

/// Subscribes `StoreRemoteSettings` to the engine's remote configuration, when it has one.
void StoreRemoteSettingsOnEveryFetch(Engine& engine);

}  // namespace tw
