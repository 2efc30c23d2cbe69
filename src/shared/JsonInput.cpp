#include "shared/JsonInput.h"

#include <set>
#include <vector>

namespace tw::JsonInput {
namespace {

using json = nlohmann::json;

/// Thrown from the parser's callback to stop at the first duplicated key or nesting too deep.
struct Refused {
  std::string problem;
};

/// "line L, column C" of byte offset `at` (1-based, as an editor shows it).
std::string Where(const std::string& text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

/// nlohmann's message without its "[json.exception…] parse error at …:" prefix.
std::string Reason(const std::string& what) {
  size_t colon = what.find(": ");
  std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
  if (reason.rfind("syntax error while parsing ", 0) == 0) reason = reason.substr(reason.find(" - ") == std::string::npos ? 27 : reason.find(" - ") + 3);
  return reason;
}

}  // namespace

std::optional<json> Parse(const std::string& text, const std::string& fileName, std::string& error) {
  std::vector<std::set<std::string>> keys;  // the keys seen so far in each open object
  auto check = [&](int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (depth >= kMaxDepth) throw Refused{"is nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keys.empty()) keys.pop_back();
        break;
      case json::parse_event_t::key:
        if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
          throw Refused{"has the key \"" + parsed.get<std::string>() + "\" twice in one object"};
        break;
      default:
        break;
    }
    return true;
  };
  try {
    return json::parse(text, check);
  } catch (const Refused& r) {
    error = fileName + ": " + r.problem;
  } catch (const json::parse_error& e) {
    error = fileName + ": JSON syntax error at " + Where(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + Reason(e.what());
  } catch (const json::out_of_range& e) {
    // A number beyond double range ("1e400"): the message names the literal; find it.
    std::string what = e.what();
    size_t open = what.find('\''), close = what.rfind('\'');
    std::string literal = open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : "";
    size_t at = literal.empty() ? std::string::npos : text.find(literal);
    error = fileName + ": number " + literal + " is out of range" + (at == std::string::npos ? "" : " at " + Where(text, at));
  } catch (const json::exception& e) {
    error = fileName + ": " + Reason(e.what());
  }
  return std::nullopt;
}

}  // namespace tw::JsonInput
