/*
 * Parses PO text in one pass into a phrase map and a list of problems. Parse gathers lines into a
 * single Entry, and `finish` stores or drops it at a blank line, at the keyword that starts the
 * next entry, or at the end of the text. A malformed line marks the entry broken, and what follows
 * is skipped up to the next blank line, so one mistake gives one message.
 */
#include "services/Language/PhraseFile.h"

#include <optional>
#include <sstream>

#include "shared/TextFile.h"

namespace tw {
namespace {

/// A quoted PO string ("…" with C escapes) starting at `s[i]`; nothing when malformed.
std::optional<std::string> Quoted(const std::string& s, size_t i) {
  // `i` can be npos when nothing follows the keyword; the size test catches that before `s` is
  // indexed.
  if (i >= s.size() || s[i] != '"') return std::nullopt;
  std::string out;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      for (++i; i < s.size(); ++i)
        if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r') return std::nullopt;  // text after the string
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '"': out.push_back('"'); break;
      case '\\': out.push_back('\\'); break;
      default: return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

// The entry being gathered. `last` points into this same object, so assigning a fresh Entry is
// what clears it; a copy would still point at the original.
struct Entry {
  std::string context, id, str, ignored;  // `ignored`: plural forms beyond the first
  bool hasId = false, hasStr = false, fuzzy = false, broken = false;
  int line = 0;
  std::string* last = nullptr;  // where a continuation line goes
};

}  // namespace

PhraseFile PhraseFile::Parse(const std::string& text, const std::string& fileName) {
  PhraseFile file;
  Entry e;
  size_t unlisted = 0;
  // With 25 problems the first 20 are listed and the last 5 only counted.
  auto problem = [&](int line, const std::string& what) {
    if (file.problems.size() < kMaxListedProblems)
      file.problems.push_back(fileName + ":" + std::to_string(line) + ": " + what);
    else
      ++unlisted;
  };
  // Closes the current entry and starts an empty one. With neither msgid nor msgstr there is
  // nothing to report, so repeated blank lines and lone comments pass silently. An entry with a
  // context is keyed by context, \x04 and msgid, which keeps the same English apart in two
  // contexts; a later duplicate key replaces the earlier one.
  auto finish = [&] {
    if (e.broken || (!e.hasId && !e.hasStr)) {
      e = Entry{};
      return;
    }
    if (!e.hasStr) problem(e.line, "the entry has no msgstr");
    else if (!e.hasId) problem(e.line, "the entry has no msgid");
    else if (!e.id.empty() && !e.str.empty() && !e.fuzzy)  // "" is the header
      file.phrases[e.context.empty() ? e.id : std::string(e.context).append(1, '\x04').append(e.id)] = e.str;
    e = Entry{};
  };

  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // getline leaves the '\r' of a CRLF line ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
      finish();
      continue;
    }
    if (line[start] == '#') {
      if (line.compare(start, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) e.fuzzy = true;
      continue;
    }
    if (e.broken) continue;  // skip to the end of a broken entry
    // `starts`: the keyword begins an entry (a new one may follow the last without a blank line).
    auto keyword = [&](const char* word, std::string Entry::*field, bool Entry::*seen, bool starts) {
      size_t len = std::string(word).size();
      // The word must be followed by a space or the line's end, or "msgid" would also accept
      // "msgid_plural".
      if (line.compare(start, len, word) != 0 || (line.size() > start + len && line[start + len] != ' ')) return false;
      // Only an entry that already has its msgstr is closed here, so the msgid after a msgctxt
      // stays in the same entry.
      if (starts && e.hasStr) finish();
      if (e.line == 0) e.line = n;
      auto value = Quoted(line, line.find_first_not_of(' ', start + len));
      if (!value) {
        problem(n, std::string("the ") + word + " text is not a properly quoted string");
        e.broken = true;
        // True means the line was recognized, though broken; false would let the code below report
        // it a second time.
        return true;
      }
      e.*field = *value;
      if (seen) e.*seen = true;
      e.last = &(e.*field);
      return true;
    };
    // "msgstr[0]" counts as the translation; the other plural forms are checked for quoting, then
    // dropped.
    if (keyword("msgctxt", &Entry::context, nullptr, true) || keyword("msgid", &Entry::id, &Entry::hasId, true) ||
        keyword("msgid_plural", &Entry::ignored, nullptr, false) || keyword("msgstr", &Entry::str, &Entry::hasStr, false) ||
        keyword("msgstr[0]", &Entry::str, &Entry::hasStr, false) || keyword("msgstr[1]", &Entry::ignored, nullptr, false) ||
        keyword("msgstr[2]", &Entry::ignored, nullptr, false))
      continue;
    // Joins strings split over lines, as in an empty msgid followed by quoted lines. Without a
    // keyword before it, a quoted line is a problem.
    if (line[start] == '"' && e.last) {
      auto more = Quoted(line, start);
      if (!more) {
        problem(n, "the continued text is not a properly quoted string");
        e.broken = true;
        continue;
      }
      *e.last += *more;
      continue;
    }
    std::string what(1, '\'');
    what.append(line, start, 20).append("' is not a msgid, msgstr or quoted text");
    problem(n, what);
    e.broken = true;
  }
  // The last entry may have no blank line after it.
  finish();
  if (unlisted > 0)
    file.problems.push_back(fileName + ": " + std::to_string(unlisted) + " more broken entries, not listed");
  return file;
}

PhraseFile PhraseFile::Load(const std::string& path) {
  std::string error;
  auto text = ReadTextFile(path, error);
  if (!text) {
    PhraseFile none;
    none.problems.push_back(error);
    return none;
  }
  return Parse(*text, path);
}

}  // namespace tw
