#include "screens/HintPrefabs.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"

namespace tw {
namespace {

const char* KindOf(const BridgeBeam& b) {
  if (b.Road) return "road";
  if (b.Steel2) return "steel2";
  if (b.CableBeam) return "cable";
  if (b.Hydraulic) return "hydraulic";
  if (b.RevHydraulic) return "revhydraulic";
  return "steel1";
}

/// Beam ends sit on grid points; the solution format takes whole numbers there.
Vec2 At(const Ref<GameObject>& end) {
  Vec3 p = end->transform().position();
  return {std::round(p.x), std::round(p.y)};
}

/// Written beside the target and renamed over it: a reader never sees half a file.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

void HintPrefabs::Awake() {
  if (!IsDrawHint) IsDrawHint = !authorStage.empty();
}

Solution HintPrefabs::Drawn(const BridgeSetup& stage, const std::string& code) {
  Solution s;
  s.stage = code;
  for (BridgeBeam* beam : stage.GetAllBeams())
    if (beam->BeamState == 1 && beam->_pointStart && beam->_pointEnd)
      s.beams.push_back({KindOf(*beam), At(beam->_pointStart), At(beam->_pointEnd)});
  return s;
}

std::string HintPrefabs::Text(const Solution& bridge) {
  nlohmann::json beams = nlohmann::json::array();
  for (const auto& b : bridge.beams)
    beams.push_back({{"kind", b.kind}, {"from", {b.from.x, b.from.y}}, {"to", {b.to.x, b.to.y}}});
  return nlohmann::json{{"stage", bridge.stage}, {"beams", beams}}.dump(2) + "\n";
}

void HintPrefabs::LateUpdate() {
  BridgeSetup* stage = BridgeSetup::Instance;
  if (!IsDrawHint || !stage) return;
  if (stage->AutoScore) {
    IsDrawHint = false;
    gameObject()->SetActive(false);
    return;
  }
  auto* loader = gameObject()->world().FindObjectOfType<LevelLoad>();
  if (!loader || loader->stageCode().empty()) return;
  // The stage code was checked when the flag was read, so the path stays in the solutions folder.
  Solution bridge = Drawn(*stage, loader->stageCode());
  std::string text = Text(bridge);
  // The bridge the stage opens with is the starting point, not a change: opening a stage for
  // authoring must not overwrite its shipped solution with an empty one.
  if (!primed) {
    primed = true;
    written = text;
    return;
  }
  if (text == written) return;
  std::string target = path.empty() ? GameDataDir() + "/solutions/" + loader->stageCode() + ".json" : path;
  if (!WriteWhole(target, text)) {
    Log::Error("Hint authoring: cannot write " + target);
    IsDrawHint = false;
    return;
  }
  written = text;
  Log::Info("Hint authoring: " + std::to_string(bridge.beams.size()) + " beams kept in " + target);
}

}  // namespace tw
