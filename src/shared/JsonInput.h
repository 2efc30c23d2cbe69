#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

/// Strict reading of JSON that comes from outside the program (stage, solution and pack
/// files): standard syntax only (no NaN or Infinity), numbers in double range, no key twice in
/// one object, and at most `kMaxDepth` levels of nesting.
namespace JsonInput {

constexpr int kMaxDepth = 16;

/// The document, or nothing with one line in `error`: "<fileName>: <problem>", and for a
/// syntax error "at line L, column C".
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName, std::string& error);

}  // namespace JsonInput
}  // namespace tw
