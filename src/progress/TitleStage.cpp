/*
 * Splits a stage code into map and letter to write the title. TerimaDataPeta is handed a code and
 * also passes the map number to BridgeSetup, while Update polls the LevelLoad on the scene manager
 * object and rewrites only the text when its code changes.
 */
#include "progress/TitleStage.h"

#include <charconv>

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"
#include "shared/Tags.h"

namespace tw {
namespace {

struct Parts {
  std::string_view map, letter;
};

// Length alone decides: "12C" gives "12" and "C", "1A" gives "1" and "A", any other length two
// empty views. The views point into the caller's characters.
Parts Split(std::string_view code) {
  if (code.size() == 3) return {code.substr(0, 2), code.substr(2, 1)};
  if (code.size() == 2) return {code.substr(0, 1), code.substr(1, 1)};
  return {};
}

}  // namespace

std::string TitleStage::TitleFor(std::string_view code) {
  Parts p = Split(code);
  return "S T A G E  " + std::string(p.map) + " - " + std::string(p.letter);
}

void TitleStage::TerimaDataPeta(std::string_view currentScene) {
  if (!_titleText) _titleText.Reset(gameObject()->GetComponent<UiText>());
  if (currentScene.empty()) return;
  if (_titleText) _titleText->set_text(TitleFor(currentScene));
  Parts p = Split(currentScene);
  int map = 0;
  if (!p.map.empty() && BridgeSetup::Instance) {
    auto [end, ec] = std::from_chars(p.map.data(), p.map.data() + p.map.size(), map);
    // The whole map part must parse as a number; otherwise NumberMap keeps its old value.
    if (ec == std::errc() && end == p.map.data() + p.map.size()) BridgeSetup::Instance->NumberMap = map;
  }
}

void TitleStage::Update() {
  GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager);
  auto* loader = manager ? manager->GetComponent<LevelLoad>() : nullptr;
  if (!loader || loader->stageCode() == shown_) return;
  shown_ = loader->stageCode();
  // Only the text: the stage's own data already gave the controller its map number.
  if (!_titleText) _titleText.Reset(gameObject()->GetComponent<UiText>());
  if (_titleText && !shown_.empty()) _titleText->set_text(TitleFor(shown_));
}

}  // namespace tw
