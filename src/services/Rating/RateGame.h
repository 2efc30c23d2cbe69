#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace tw {

class GameObject;
class Transform;
class UiButton;

/// The game's five-star rating dialog; its three variants (menu, finish panel, hint screen)
/// differ only in what Rate does. Rate stays unpressable until a star is chosen.
template <class T>
class RateDialog : public Behaviour<T> {
 public:
  // ----- template (made by BuildDialog) -----
  Ref<UiButton> RateButton;                 ///< confirm; off until a star is chosen
  std::array<Ref<GameObject>, 5> Buttons;   ///< Button1…Button5: the filled stars
  // ----- run-time state -----
  float RateCount = 0;  ///< the stars chosen, 0 until one is

  void Star1() { Star(1); }
  void Star2() { Star(2); }
  void Star3() { Star(3); }
  void Star4() { Star(4); }
  void Star5() { Star(5); }
  void Star(int n);
  void Close() { this->gameObject()->SetActive(false); }

  /// A hidden dialog (dim backdrop, card, five stars, Rate and Not now) under `parent`.
  static T* BuildDialog(Transform& parent);

  void VisitRefs(RefVisitor& v) override {
    v(RateButton);
    for (auto& b : Buttons) v(b);
  }
  const MethodTable* Methods() const override;
};

/// The menu's dialog: a rating of 4 or 5 opens the store page.
class RateGame : public RateDialog<RateGame> {
 public:
  void Rate();
  /// The store's review flow; on a desktop the store page, a second after the request.
  void OpenReview();

 private:
  Routine ReviewFlow();
};

/// The finish panel's dialog: 4 or 5 opens the store page (the in-app review when the
/// remote setting "IAP_Rate" is 1; on a desktop both are the store page).
class RateGame2 : public RateDialog<RateGame2> {
 public:
  void Rate();
};

/// The hint screen's dialog: only a rating of 4 or 5 marks the player as having rated.
class RateGameOnHint : public RateDialog<RateGameOnHint> {
 public:
  void Rate();
};

}  // namespace tw
