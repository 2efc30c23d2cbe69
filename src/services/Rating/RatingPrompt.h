#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class GameObject;

/// Offers the rating dialog on its own: 3.9 s after the menu opens, once at least three
/// stages were finished since it was last offered, while the player has not rated and a
/// store page is set.
class InAppReview : public Behaviour<InAppReview> {
 public:
  Ref<GameObject> RateDisp;  ///< the dialog
  int RateCount = 0;         ///< the stored "countReview"
  bool Rated = false;

  void OpenReview();

  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(RateDisp); }
  const MethodTable* Methods() const override;
};

/// Hides a rate button once the player has rated.
class RateOn : public Behaviour<RateOn> {
 public:
  Ref<GameObject> RateObj;
  void Check();
  void Start() override { Check(); }
  void VisitRefs(RefVisitor& v) override { v(RateObj); }
  const MethodTable* Methods() const override;
};

/// A rate button's action: shows the dialog (and on the menu hides the menu's object).
class RateMenu : public Behaviour<RateMenu> {
 public:
  Ref<GameObject> TargetDisp;
  bool IsMenu = false;
  Ref<GameObject> MenuObject;
  void ShowDisp();
  void VisitRefs(RefVisitor& v) override {
    v(TargetDisp);
    v(MenuObject);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
