#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiButton;

/// The same lesson lock on the first map's page inside a stage: while "Tutorial" is 0 the
/// overlays of stages B to H show and their buttons take no press; once it is 1 the overlays
/// go and all seven buttons work, whatever their stars. Read once, when the page is built.
class LockTutorial2 : public Behaviour<LockTutorial2> {
 public:
  // ----- template -----
  std::vector<Ref<GameObject>> lockObjects;  ///< lockObject2 … lockObject8: the overlays of B … H
  std::vector<Ref<UiButton>> lockButtons;    ///< lockButtonB … lockButtonH

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& o : lockObjects) v(o);
    for (auto& b : lockButtons) v(b);
  }
};

}  // namespace tw
