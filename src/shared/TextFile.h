#pragma once
#include <optional>
#include <string>

namespace tw {

/// The whole of a text file; nothing (and "<path>: cannot be read" in `error`) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);

}  // namespace tw
