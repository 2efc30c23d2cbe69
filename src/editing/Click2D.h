#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A placed beam's click target (tagged "PointChecker"): in delete mode a press on it
/// removes the beam.
class Click2D : public Behaviour<Click2D> {
 public:
  Ref<GameObject> Destroyed;  ///< the beam object
  bool BisaDihapus = false;   ///< deletable now

  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(Destroyed); }

 private:
  bool PointerInside() const;
};

}  // namespace tw
