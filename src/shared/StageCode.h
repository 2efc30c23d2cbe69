#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Stage codes ("1A" … "16H") and stage indexes (0 … 127): index = (map − 1) × 8 + letter.
struct StageCode {
  int map = 1;     ///< 1 … 16
  int letter = 0;  ///< 0 = A … 7 = H

  static constexpr int kMaps = 16;
  static constexpr int kStagesPerMap = 8;

  /// The canonical code only: no leading zero, no sign, capital letter ("1A", never "01A").
  static std::optional<StageCode> Parse(std::string_view code);
  static StageCode FromIndex(int index) { return {index / kStagesPerMap + 1, index % kStagesPerMap}; }
  int index() const { return (map - 1) * kStagesPerMap + letter; }
  std::string ToString() const { return std::to_string(map) + static_cast<char>('A' + letter); }
};

}  // namespace tw
