/*
 * Forms a map page's eight stage codes and looks up their pictures once in Awake, so NumberMap
 * must be set before then; the getters only index the results by letter.
 */
#include "progress/ButtonColor.h"

#include "platform/engine/Engine.h"
#include "progress/StagePictures.h"

namespace tw {

void ButtonColor::Awake() {
  auto* pictures = engine().GetSystem<StagePictures>();
  for (int i = 0; i < 8; ++i) {
    MapKode[static_cast<size_t>(i)] = NumberMap + static_cast<char>('A' + i);
    // Without a StagePictures system each entry is 0, meaning no picture.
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

}  // namespace tw
