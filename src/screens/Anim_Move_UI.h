#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Anim_UI;

/// Brings the lesson's step layer up: shows child 0 of the object "From_tutorial" (the step
/// objects, kept out of sight under the intro panels) and takes the step handlers that go
/// with it. Bound to the last intro panel's button.
class Anim_Move_UI : public Behaviour<Anim_Move_UI> {
 public:
  // ----- run-time state -----
  Ref<Anim_UI> animUI;  ///< the handlers of "From_tutorial" (on it or the lesson object above it)

  void To_UI();
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
