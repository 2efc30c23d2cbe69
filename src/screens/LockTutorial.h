#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On the first map's page: while the lesson has not been done ("Tutorial" is 0) stages B to H
/// stay closed, with the reason on their cards. Once it is 1 the cards follow their own
/// rule (the previous stage's stars). Read once, when the page is built.
class LockTutorial : public Behaviour<LockTutorial> {
 public:
  // ----- template -----
  std::vector<Ref<GameObject>> Maps;  ///< the cards of stages B … H

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& m : Maps) v(m);
  }
};

}  // namespace tw
