#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "structure/NullFixed.h"

namespace tw {

/// A template switch: lets the first hinge marker of the scene weld once more in this run
/// (its `off` cleared) while the rams' report stays set.
class HydroControl : public Behaviour<HydroControl> {
 public:
  Ref<NullFixed> Null;  ///< the first hinge marker found

  void Start() override { Null.Reset(gameObject()->world().FindObjectOfType<NullFixed>()); }
  void Disable() {
    if (Null) Null->off = false;
  }
  void VisitRefs(RefVisitor& v) override { v(Null); }
  const MethodTable* Methods() const override {
    static const MethodTable table = MakeMethods<HydroControl>({{"Disable", &HydroControl::Disable}});
    return &table;
  }
};

}  // namespace tw
