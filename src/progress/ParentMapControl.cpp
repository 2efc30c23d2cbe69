/*
 * Joins the parent's map number and the card's own letter into a stage code, which drives both the
 * card's display and the stage it opens. Awake builds the code and picture, and each later enable
 * refreshes the card from them. Confirming turns the code into an index and hands it to the
 * loader's static scene switch.
 */
#include "progress/ParentMapControl.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ButtonColor.h"
#include "progress/LevelLoad.h"
#include "progress/ScoreIconManager.h"
#include "progress/ScoreIconManager.h"
#include "progress/StageCardView.h"

namespace tw {

void ParentMapControl::VisitRefs(RefVisitor& v) {
  v(TitleText);
  v(ButtonText);
  v(PreviewObject);
  v(StarManage);
  v(ParentMapScript);
}

const MethodTable* ParentMapControl::Methods() const {
  static const MethodTable table = MakeMethods<ParentMapControl>({{"ConfirmLoad", &ParentMapControl::ConfirmLoad}});
  return &table;
}

int ParentMapControl::DapatkanIndexDariKode(std::string_view kodeMap) {
  if (kodeMap.size() <= 1) return 0;
  std::string_view digits = kodeMap.substr(0, kodeMap.size() - 1);
  int map = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), map);
  // Parsing stops at the first non-digit, so the end check also rejects a map part such as "1x".
  if (ec != std::errc() || p != digits.data() + digits.size()) map = 0;
  // Eight stages per map, with 'A' as 65: "2A" gives 65 + 16 - 73 = 8.
  return static_cast<unsigned char>(kodeMap.back()) + map * 8 - 73;
}

void ParentMapControl::Awake() {
  if (!ParentMapScript) return;
  ThisMap = ParentMapScript->NumberMap + InputMapCode;
  PreviewSprite = InputMapCode.size() == 1 ? ParentMapScript->PreviewFor(InputMapCode[0]) : 0;
  Refresh();
}

void ParentMapControl::OnEnable() {
  // The code is empty until Awake has built it.
  if (!ThisMap.empty()) Refresh();
}

void ParentMapControl::Refresh() {
  CurrentStar = RefreshStageCard(engine(), ThisMap, TitleText.get(), ButtonText.get(), PreviewObject.get(), PreviewSprite,
                                 StarManage.get());
}

void ParentMapControl::ConfirmLoad() {
  // The loader treats a negative index (a code it cannot read) as the first stage.
  LevelLoad::PindahKeSceneGameplay(engine(), std::max(0, DapatkanIndexDariKode(ThisMap)));
}

}  // namespace tw
