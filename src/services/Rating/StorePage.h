#pragma once
#include <string>

namespace tw {

class Engine;

/// The store page address of the settings file (data/services.json), "" when none is set.
std::string StorePageAddress(Engine& engine);
/// Opens `address` with the desktop's opener; only http(s) addresses are opened (an address
/// in the settings could otherwise name a program or a local file). False when nothing opened.
bool OpenAddress(const std::string& address);

}  // namespace tw
