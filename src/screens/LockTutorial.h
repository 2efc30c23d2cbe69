#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On the first map's page of the menu: while the lesson has not been done ("Tutorial" is 0)
/// stages B to H stay closed, with the reason on their cards; once it is 1 all seven are
/// open, whatever their stars. Any other value leaves the cards to their own rule. Read once,
/// when the page is built.
class LockTutorial : public Behaviour<LockTutorial> {
 public:
  // ----- template -----
  std::vector<Ref<GameObject>> Maps;  ///< the cards of stages B … H (MapB … MapH)

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& m : Maps) v(m);
  }
};

}  // namespace tw
