#include "progress/WarmUp_Remote.h"

#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "services/RemoteConfig.h"

namespace tw {

bool WarmUp_Remote::allowed = true;

void WarmUp_Remote::Start() {
  // Without a window there is no player to cover for, nor a first picture to warm.
  if (!allowed || !engine().GetSystem<Window>()) return;
  auto* config = engine().GetSystem<RemoteConfig>();
  if (!config) return;
  subscription_ = config->Subscribe([this, config](bool) {
    Warming = config->GetBool(kRemoteKey, false);
    if (CanvasWarmUp) CanvasWarmUp->SetActive(Warming);
  });
  config->RequestFetch();
}

void WarmUp_Remote::OnDestroy() {
  if (!subscription_) return;
  if (auto* config = engine().GetSystem<RemoteConfig>()) config->Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace tw
