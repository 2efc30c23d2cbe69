// Any bytes as a stage file: the loader either returns a stage within every limit or one line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "progress/StageFile.h"
#include "progress/StageLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto stage = tw::StageFile::Parse(text, "data/stages/1A.json", error);
  // What the loader accepts is bounded: a stage that passed must be one the game can open quickly.
  if (stage && (stage->vehicles.size() > tw::StageLimits::kVehicles || stage->snapAreas.size() > tw::StageLimits::kSnapAreas ||
                stage->anchors.size() > tw::StageLimits::kAnchors || stage->nodes.size() > tw::StageLimits::kNodes))
    std::abort();
  if (!stage && (error.empty() || error.find('\n') != std::string::npos)) std::abort();  // one line, always
  return 0;
}
