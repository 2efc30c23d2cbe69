// Any bytes as a PO phrase file: the loader keeps what it can read and names each problem by
// file and line, never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/Language/PhraseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tw::PhraseFile file = tw::PhraseFile::Parse(text, "data/phrases/id.po");
  for (const std::string& problem : file.problems)
    if (problem.rfind("data/phrases/id.po:", 0) != 0 || problem.find('\n') != std::string::npos) std::abort();
  for (const auto& [id, phrase] : file.phrases)
    if (id.empty() || phrase.empty()) std::abort();  // fuzzy, empty and header entries fall back to English
  return 0;
}
