#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The Play/back animation state on "AnimPlay": Play fades the building panel out
/// (`Reverse`), back to building fades it in (`Play`). The camera mover reads the flags to
/// know when to fly: `Finished2` once the panel has gone, `OnPlay` once it is back.
class AnimControl : public Behaviour<AnimControl> {
 public:
  // ----- template -----
  Ref<GameObject> Panel;  ///< the building panel; its canvas group's alpha follows the animation
  float duration = 1.0f;  ///< s of game time, one way

  // ----- run-time state -----
  bool Reversed = false;
  bool Finished = false;
  bool Finished2 = false;  ///< the reverse animation has completed
  bool Finished3 = false;  ///< past the animation's middle, not yet at its end
  bool ToAnimPasif = false;
  bool OnPlay = false;     ///< the forward animation has completed
  float normalizedTime = 2;  ///< 0 at the start of the running animation, above 1 when done

  void Reverse();
  void Play();
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(Panel); }
  const MethodTable* Methods() const override;
};

}  // namespace tw
