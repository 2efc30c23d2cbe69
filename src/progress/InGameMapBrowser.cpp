#include "progress/InGameMapBrowser.h"

#include "platform/engine/Engine.h"
#include "progress/LevelLoad.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* InGameMapBrowser::Methods() const {
  static const MethodTable table = MakeMethods<InGameMapBrowser>({
      {"OpenMap", &InGameMapBrowser::OpenMap},
      {"NextMap", &InGameMapBrowser::NextMap},
      {"PrevMap", &InGameMapBrowser::PrevMap},
      {"CloseMap", &InGameMapBrowser::CloseMap},
  });
  return &table;
}

void InGameMapBrowser::OpenMap() {
  if (BlackBackground) BlackBackground->SetActive(true);
  // The page of the stage being played. The whole map part is read, so stage 12C opens
  // page 12 however the page was authored.
  LevelNameLast.clear();
  if (GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager))
    if (auto* loader = manager->GetComponent<LevelLoad>()) LevelNameLast = loader->stageCode();
  auto code = StageCode::Parse(LevelNameLast);
  NumberMap = code ? code->map : 1;
  NameMap = std::to_string(NumberMap);
  OpenPage(NumberMap);
}

void InGameMapBrowser::Update() {
  Input& input = engine().input();
  if (input.GetKeyDown(KeyCode::Escape)) return CloseMap();
  if (input.GetKeyDown(KeyCode::RightArrow) || input.GetKeyDown(KeyCode::D)) NextMap();
  if (input.GetKeyDown(KeyCode::LeftArrow) || input.GetKeyDown(KeyCode::A)) PrevMap();
}

void InGameMapBrowser::CloseMap() {
  DropPage();
  if (BlackBackground) BlackBackground->SetActive(false);
}

// Buttons on the page call these from inside the UI's click pass: the old page is hidden at
// once and destroyed at the end of the frame, never while the UI still walks it.
void InGameMapBrowser::DropPage() {
  if (!page_) return;
  page_->SetActive(false);
  gameObject()->world().Destroy(page_.get());
  page_.Reset(nullptr);
}

void InGameMapBrowser::OpenPage(int map) {
  DropPage();
  page_.Reset(MapBack ? MapBack(transform(), map) : nullptr);
  ShowPagingButtons();
}

void InGameMapBrowser::NextMap() {
  if (NumberMap < kMaps) OpenPage(++NumberMap);
  ShowPagingButtons();
}

void InGameMapBrowser::PrevMap() {
  if (NumberMap > 1) OpenPage(--NumberMap);
  ShowPagingButtons();
}

void InGameMapBrowser::ShowPagingButtons() {
  if (ButtonNext) ButtonNext->SetActive(NumberMap < kMaps);
  if (ButtonPrev) ButtonPrev->SetActive(NumberMap > 1);
}

}  // namespace tw
