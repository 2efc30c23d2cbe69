#include "shared/TextFile.h"

#include <fstream>
#include <sstream>

namespace tw {

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tw
