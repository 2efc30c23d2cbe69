#include "progress/PreviewCache.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/Capture.h"
#include "progress/StageFile.h"
#include "progress/StagePreview.h"
#include "shared/StageCode.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// FNV-1a over the file bytes, in hex: enough to tell an edited stage file from the old one.
std::string Hash(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

/// Old pictures of the same stage (other hashes, other picture versions).
void RemoveStale(const fs::path& dir, const std::string& code, const fs::path& keep) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(code + "-", 0) == 0 && entry.path() != keep) fs::remove(entry.path(), ec);
  }
}

// In every file name: pictures drawn by an older version of the drawing are not reused.
constexpr const char* kPictureVersion = "v1";

}  // namespace

std::string PreviewCache::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / "trusswork" / "previews").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "trusswork" / "previews").string();
  return (fs::temp_directory_path() / "trusswork-previews").string();
}

PreviewCache::PreviewCache(std::string directory, StageList stages)
    : dir_(directory.empty() ? DefaultDirectory() : std::move(directory)), stages_(std::move(stages)) {}

const std::string& PreviewCache::PathOf(const std::string& code) const {
  static const std::string kNone;
  auto parsed = StageCode::Parse(code);
  return parsed ? stages_.PathOf(parsed->index()) : kNone;
}

bool PreviewCache::Shipped(const std::string& code) const { return !PathOf(code).empty(); }

std::optional<Image> PreviewCache::Get(const std::string& code) {
  const std::string& path = PathOf(code);
  if (path.empty()) return std::nullopt;
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  fs::path file = fs::path(dir_) / (code + "-" + kPictureVersion + "-" + Hash(*bytes) + ".png");
  std::error_code ec;
  if (fs::is_regular_file(file, ec))
    if (auto cached = Capture::LoadImage(file.string()); cached && !cached->empty()) return cached;

  std::string error;
  auto stage = StageFile::Parse(*bytes, path, error);
  if (!stage) return std::nullopt;  // the loader reports a broken stage when it is opened
  Image picture = StagePreview::Render(*stage);
  ++drawn_;
  fs::create_directories(dir_, ec);
  if (!ec && Capture::WritePng(picture, file.string())) RemoveStale(dir_, code, file);
  return picture;
}

}  // namespace tw
