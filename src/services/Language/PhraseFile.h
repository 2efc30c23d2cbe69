#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace tw {

/// One language's phrases, read from a gettext PO file: the English text (msgid) to its
/// translation (msgstr). Entries marked fuzzy and empty translations are left out, so they
/// fall back to English. A broken entry is skipped with a message naming its line; the
/// rest of the file still loads.
struct PhraseFile {
  /// Problems listed one by one; past this, one last line counts the rest, so a file that is
  /// not a PO file at all costs a screenful, not thousands of lines.
  static constexpr size_t kMaxListedProblems = 20;

  std::unordered_map<std::string, std::string> phrases;
  std::vector<std::string> problems;  ///< "<file>:<line>: <what is wrong>", at most kMaxListedProblems + 1

  static PhraseFile Parse(const std::string& text, const std::string& fileName);
  /// Reads `path`; an unreadable file gives one problem and no phrases.
  static PhraseFile Load(const std::string& path);
};

}  // namespace tw
