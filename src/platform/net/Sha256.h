#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// SHA-256 digests as 64 lower-case hex digits.
namespace Sha256 {
std::string OfBytes(std::string_view bytes);
/// Nothing when the file cannot be read.
std::optional<std::string> OfFile(const std::string& path);
}  // namespace Sha256

}  // namespace tw
