#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// A content pack: stage files and their solutions in one file (format in
/// docs/stage-format.md). Packs are made by `trusswork --make-pack DIR OUT` and installed
/// into a folder that holds data/stages and data/solutions like the game's own data folder.
class ContentPack {
 public:
  static constexpr const char* kMagic = "TRUSSWORK-PACK 1";
  static constexpr long long kMaxBytes = 64ll << 20;  ///< a whole pack

  struct Entry {
    std::string path;  ///< "stages/<code>.json" or "solutions/<code>.json"
    std::string bytes;
  };

  /// Packs every stages/*.json and solutions/*.json under `dir` (each checked as the game
  /// reads it) into `out`, through a temporary file and a rename. Returns the pack's SHA-256,
  /// or nothing with a one-line reason in `error`.
  static std::optional<std::string> Make(const std::string& dir, const std::string& out, std::string& error);

  /// Reads and checks a whole pack: the header, every entry's name and size, and every
  /// stage and solution file as the game reads them. Nothing with `error` on the first fault.
  static std::optional<std::vector<Entry>> Read(const std::string& path, std::string& error);

  /// Writes `entries` under `folder` (which must not exist yet): a temporary folder beside
  /// it, renamed into place once every file is written.
  static bool Install(const std::vector<Entry>& entries, const std::string& folder, std::string& error);
};

}  // namespace tw
