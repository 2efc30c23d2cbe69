/*
 * Looks up the store page in the service settings and hands web addresses to the desktop.
 */
#include "services/Rating/StorePage.h"

#include "platform/log/Log.h"
#include "platform/render/Desktop.h"
#include "services/GameService.h"

namespace tw {

std::string StorePageAddress(Engine& engine) {
  GameService* service = GameService::Of(engine);
  return service ? service->config().storePage : std::string();
}

bool OpenAddress(const std::string& address) {
  if (!address.starts_with("https://") && !address.starts_with("http://")) {
    // An empty address just means that no page is set, so it is refused without an error line.
    if (!address.empty()) Log::Error("Not opening '" + address + "': only http and https addresses are opened.");
    return false;
  }
  return Desktop::Open(address);
}

}  // namespace tw
