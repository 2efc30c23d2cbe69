#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// One map page: its map number, the eight stage codes formed from it and the eight
/// stages' pictures. The page's cards and buttons read these, so it forms them in Awake.
class ButtonColor : public Behaviour<ButtonColor> {
 public:
  // ----- template -----
  std::string NumberMap = "1";  ///< "1" … "16"
  Ref<GameObject> Star1, Star2, Star3;  ///< optional map-level star icons
  bool DoubleDigitMap = false;

  // ----- run-time state -----
  std::array<std::string, 8> MapKode;  ///< MapKodeA … MapKodeH: NumberMap + "A" … "H"
  std::array<int, 8> PreviewSprite{};  ///< PreviewSpriteA … H: texture ids, 0 = none
  int CurrentStar = 0;

  void Awake() override;
  /// The letter's code ("A" … "H"); empty for any other letter.
  std::string KodeFor(char letter) const;
  int PreviewFor(char letter) const;
  void UpdateStar();
  void VisitRefs(RefVisitor& v) override {
    v(Star1);
    v(Star2);
    v(Star3);
  }
};

}  // namespace tw
