#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace tw {

/// The whole of a text file of at most `maxBytes`; nothing, and one line naming the file and
/// the problem in `error`, when it cannot be read, is not a regular file or is larger.
/// The bound keeps a device or a huge file from filling memory.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error, size_t maxBytes = 1 << 20);

}  // namespace tw
