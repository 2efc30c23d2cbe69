#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// One map page: its map number, the eight stage codes formed from it and the eight
/// stages' pictures. The page's cards and buttons read these, so it forms them in Awake.
class ButtonColor : public Behaviour<ButtonColor> {
 public:
  // ----- template -----
  std::string NumberMap = "1";  ///< "1" … "16"

  // ----- run-time state -----
  std::array<std::string, 8> MapKode;  ///< MapKodeA … MapKodeH: NumberMap + "A" … "H"
  std::array<int, 8> PreviewSprite{};  ///< PreviewSpriteA … H: texture ids, 0 = none

  void Awake() override;
  /// The letter's code ("A" … "H"); empty for any other letter.
  std::string KodeFor(char letter) const;
  int PreviewFor(char letter) const;
};

}  // namespace tw
