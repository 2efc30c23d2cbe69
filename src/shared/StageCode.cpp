#include "shared/StageCode.h"

#include <charconv>

namespace tw {

std::optional<StageCode> StageCode::Parse(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  char letter = code.back();
  if (letter < 'A' || letter >= 'A' + kStagesPerMap) return std::nullopt;
  int map = 0;
  std::string_view digits = code.substr(0, code.size() - 1);
  // One spelling per stage: "01A" would open 1A but name keys and files no stage has.
  if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), map);
  if (ec != std::errc() || p != digits.data() + digits.size() || map < 1 || map > kMaps) return std::nullopt;
  return StageCode{map, letter - 'A'};
}

}  // namespace tw
