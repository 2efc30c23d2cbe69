#pragma once

namespace tw {

/// This build's version, compared with the version file of the update check.
inline constexpr const char* kGameVersion = "1.0.0";

}  // namespace tw
