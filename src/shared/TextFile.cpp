#include "shared/TextFile.h"

#include <filesystem>
#include <fstream>

namespace tw {

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error, size_t maxBytes) {
  std::error_code ec;
  // A device or a pipe may never end (or never start): only plain files are read.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = path + ": is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    error = path + ": is larger than the limit of " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  return text;
}

}  // namespace tw
