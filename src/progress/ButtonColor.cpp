#include "progress/ButtonColor.h"

#include "platform/engine/Engine.h"
#include "progress/StagePictures.h"

namespace tw {

void ButtonColor::Awake() {
  auto* pictures = engine().GetSystem<StagePictures>();
  for (int i = 0; i < 8; ++i) {
    MapKode[static_cast<size_t>(i)] = NumberMap + static_cast<char>('A' + i);
    PreviewSprite[static_cast<size_t>(i)] = pictures ? pictures->TextureFor(MapKode[static_cast<size_t>(i)]) : 0;
  }
}

std::string ButtonColor::KodeFor(char letter) const {
  if (letter < 'A' || letter > 'H') return {};
  return MapKode[static_cast<size_t>(letter - 'A')];
}

int ButtonColor::PreviewFor(char letter) const {
  if (letter < 'A' || letter > 'H') return 0;
  return PreviewSprite[static_cast<size_t>(letter - 'A')];
}

void ButtonColor::UpdateStar() {
  GameObject* icons[] = {Star1.get(), Star2.get(), Star3.get()};
  if (CurrentStar < 0 || CurrentStar > 3) return;
  for (int i = 0; i < 3; ++i)
    if (icons[i]) icons[i]->SetActive(i < CurrentStar);
}

}  // namespace tw
