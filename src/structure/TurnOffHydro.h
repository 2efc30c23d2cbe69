#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "structure/NullFixed.h"

namespace tw {

/// A template switch: lets every hinge marker of the scene weld once more in this run.
class TurnOffHydro : public Behaviour<TurnOffHydro> {
 public:
  void ToOff() {
    for (NullFixed* marker : gameObject()->world().FindObjectsOfType<NullFixed>(true)) marker->off = false;
  }
  const MethodTable* Methods() const override {
    static const MethodTable table = MakeMethods<TurnOffHydro>({{"ToOff", &TurnOffHydro::ToOff}});
    return &table;
  }
};

}  // namespace tw
