#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Marks an object as a 2D body. The 2D world reports overlaps without bodies, so this
/// component changes nothing; it exists so templates can carry (and game code can remove)
/// a 2D body the way their authors describe them.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  bool isKinematic = true;  ///< 2D bodies are never simulated
};

}  // namespace tw
