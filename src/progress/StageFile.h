#pragma once
#include <optional>
#include <string>

#include "progress/StageData.h"

namespace tw {

/// Reads and checks a stage file. On a problem returns nothing and sets `error` to one line
/// naming the file, the field and what is wrong.
class StageFile {
 public:
  static std::optional<StageData> Load(const std::string& path, std::string& error);
  static std::optional<StageData> Parse(const std::string& text, const std::string& fileName, std::string& error);
  /// data/stages/<code>.json under `dataDir`.
  static std::string PathFor(const std::string& dataDir, const std::string& code);
};

}  // namespace tw
