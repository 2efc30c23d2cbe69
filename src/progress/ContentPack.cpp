/*
 * Packs, reads and installs bundles of stage and solution files. A pack is a magic line, one line
 * of JSON listing each file's path and size, then the files' bytes joined without separators, so
 * the order and sizes in the list are what splits them again. Make and Read pass every entry
 * through CheckEntry; Install writes what it is given without checking, so its entries should come
 * from Read. Failures return nothing or false with the reason in error.
 */
#include "progress/ContentPack.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/net/Sha256.h"
#include "progress/SolutionFile.h"
#include "progress/StageFile.h"
#include "progress/StageLimits.h"
#include "shared/JsonInput.h"
#include "shared/StageCode.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

/// "stages/<code>.json" or "solutions/<code>.json" with a written stage code, nothing else:
/// no folders, no "..", no other names reach the disk.
bool IsEntryPath(const std::string& path, bool& isStage) {
  for (std::string_view folder : {"stages/", "solutions/"}) {
    if (!path.starts_with(folder) || !path.ends_with(".json")) continue;
    // The 5 is the length of ".json": "stages/2C.json" has 14 characters, and 14 - 7 - 5 leaves
    // the 2 characters of "2C". The prefix ends in a slash and the suffix starts with a dot, so
    // they cannot overlap and the subtraction cannot wrap.
    std::string code = path.substr(folder.size(), path.size() - folder.size() - 5);
    auto parsed = StageCode::Parse(code);
    // Writing the parsed code back must give the same text, so one stage cannot appear under two
    // spellings.
    if (!parsed || parsed->ToString() != code) return false;
    isStage = folder == "stages/";
    return true;
  }
  return false;
}

/// Checks one entry the way the game reads it.
bool CheckEntry(const ContentPack::Entry& e, std::string& error) {
  bool isStage = false;
  if (!IsEntryPath(e.path, isStage)) {
    error = "'" + e.path + "' is not a stage or solution file name";
    return false;
  }
  if (e.bytes.size() > StageLimits::kFileBytes) {
    error = e.path + " is larger than " + std::to_string(StageLimits::kFileBytes) + " bytes";
    return false;
  }
  std::string name = fs::path(e.path).filename().string();
  return isStage ? StageFile::Parse(e.bytes, name, error).has_value()
                 : Solution::Parse(e.bytes, name, error).has_value();
}

std::string ReadAll(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, which ContentPack::Read then rejects
  // for lacking a magic line.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::optional<std::string> ContentPack::Make(const std::string& dir, const std::string& out, std::string& error) {
  std::vector<Entry> entries;
  for (const char* folder : {"stages", "solutions"}) {
    std::error_code ec;
    if (!fs::is_directory(fs::path(dir) / folder, ec)) continue;
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(fs::path(dir) / folder, ec))
      if (f.path().extension() == ".json") files.push_back(f.path());
    // Directory order is unspecified; sorting gives the same files the same pack bytes and so the
    // same digest.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      Entry e{std::string(folder) + "/" + f.filename().string(), ReadAll(f)};
      if (!CheckEntry(e, error)) {
        error = (fs::path(dir) / e.path).string() + ": " + error;
        return std::nullopt;
      }
      entries.push_back(std::move(e));
    }
  }
  if (entries.empty()) {
    error = dir + ": has no stages/*.json or solutions/*.json to pack";
    return std::nullopt;
  }
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const auto& e : entries) files.push_back({{"path", e.path}, {"size", e.bytes.size()}});
  std::string pack = std::string(kMagic) + "\n" + nlohmann::ordered_json{{"files", files}}.dump() + "\n";
  for (const auto& e : entries) pack += e.bytes;

  std::string temp = out + ".partial-" + std::to_string(::getpid());
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << pack;
    if (!f.flush()) {
      error = "cannot write " + out;
      fs::remove(temp);
      return std::nullopt;
    }
  }
  std::error_code ec;
  // The temporary file is in the same folder as out, so the rename replaces an older pack in one
  // step and a failed write leaves that older pack whole.
  fs::rename(temp, out, ec);
  if (ec) {
    error = "cannot write " + out + ": " + ec.message();
    fs::remove(temp, ec);
    return std::nullopt;
  }
  return Sha256::OfBytes(pack);
}

std::optional<std::vector<ContentPack::Entry>> ContentPack::Read(const std::string& path, std::string& error) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  // Checked before the file is read whole into memory.
  if (ec || size > static_cast<std::uintmax_t>(kMaxBytes)) {
    error = ec ? "cannot be read" : "is larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  std::string text = ReadAll(path);
  size_t magicEnd = text.find('\n');
  if (magicEnd == std::string::npos || text.compare(0, magicEnd, kMagic) != 0) {
    error = "is not a content pack";
    return std::nullopt;
  }
  size_t headerEnd = text.find('\n', magicEnd + 1);
  if (headerEnd == std::string::npos) {
    error = "has no list of files";
    return std::nullopt;
  }
  // Read as strictly as the stage files it lists: a key twice, NaN or deep nesting is a fault.
  std::string jsonError;
  auto parsed = JsonInput::Parse(text.substr(magicEnd + 1, headerEnd - magicEnd - 1), "the pack's second line", jsonError);
  if (!parsed) {
    error = "has a broken list of files (" + jsonError + ")";
    return std::nullopt;
  }
  nlohmann::json& header = *parsed;
  if (!header.is_object() || !header.contains("files") || !header["files"].is_array()) {
    error = "has a broken list of files";
    return std::nullopt;
  }
  std::vector<Entry> entries;
  std::set<std::string> seen;
  size_t at = headerEnd + 1;
  for (const auto& f : header["files"]) {
    // The size must be an unsigned number, so a negative or fractional one stops here.
    if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("size") ||
        !f["size"].is_number_unsigned()) {
      error = "has a file entry without a name and size";
      return std::nullopt;
    }
    Entry e{f["path"].get<std::string>(), {}};
    auto bytes = f["size"].get<std::uint64_t>();
    // at never exceeds text.size(), so this subtraction cannot wrap, while at + bytes could with a
    // huge size. With 100 bytes of text and at = 60, a size of 41 is refused because only 40
    // remain.
    if (bytes > text.size() - at) {
      error = "ends inside " + e.path + " (cut short)";
      return std::nullopt;
    }
    if (!seen.insert(e.path).second) {
      error = "holds " + e.path + " twice";
      return std::nullopt;
    }
    e.bytes = text.substr(at, bytes);
    at += bytes;
    if (!CheckEntry(e, error)) {
      error = "holds a bad file: " + error;
      return std::nullopt;
    }
    entries.push_back(std::move(e));
  }
  if (at != text.size()) {
    error = "has bytes after its last file";
    return std::nullopt;
  }
  return entries;
}

bool ContentPack::Install(const std::vector<Entry>& entries, const std::string& folder, std::string& error) {
  fs::path target(folder);
  // A sibling of the target, so the final rename does not have to cross file systems; the leading
  // dot marks it as unfinished for the cleanup in ContentPacks.
  fs::path temp = target.parent_path() / ("." + target.filename().string() + ".partial-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(temp, ec);
  for (const auto& e : entries) {
    fs::path file = temp / e.path;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << e.bytes;
    if (!f.flush()) {
      error = "cannot write " + file.string();
      fs::remove_all(temp, ec);
      return false;
    }
  }
  // The target appears only with this step, so an earlier failure leaves nothing that a later look
  // could take for an installed pack.
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot install into " + folder + ": " + ec.message();
    fs::remove_all(temp, ec);
    return false;
  }
  return true;
}

}  // namespace tw
