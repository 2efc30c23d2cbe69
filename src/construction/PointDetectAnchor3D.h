#pragma once
#include "construction/PointDetect3D.h"

namespace tw {

/// An anchor body's point detector: as a node body's, but it always hinges a touching beam
/// end to itself and shows `Obj1` while touched.
class PointDetectAnchor3D : public Behaviour<PointDetectAnchor3D, PointDetect3D> {
 public:
  PointDetectAnchor3D() { Anchor = true; }
};

}  // namespace tw
