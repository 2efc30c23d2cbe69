// Any bytes as a downloaded content pack: it is read whole and checked, or refused with one
// line, never a crash, and nothing it names can leave the pack's own folders.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "progress/ContentPack.h"

namespace {
std::string PackFile() {
  static std::string file = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (base / ("tw-fuzz-pack-" + std::to_string(getpid()) + ".pack")).string();
  }();
  return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(PackFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  auto entries = tw::ContentPack::Read(PackFile(), error);
  if (!entries) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  for (const auto& e : *entries)
    if (!(e.path.rfind("stages/", 0) == 0 || e.path.rfind("solutions/", 0) == 0) || e.path.find("..") != std::string::npos)
      std::abort();
  return 0;
}
