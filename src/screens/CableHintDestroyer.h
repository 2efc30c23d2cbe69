#pragma once
#include "screens/HintPart.h"

namespace tw {

class SnapControl;

/// The hint part of a joint node the hinge tool marked in the authoring mode: in the hint it
/// is one click of the hinge tool on the node, without the node's weld marker (`NullFixed`),
/// its tap area or its point bodies. The mark goes with the node's last beam, so the stroke
/// is written after every beam.
class CableHintDestroyer : public Behaviour<CableHintDestroyer, HintPart> {
 public:
  // ----- template -----
  Ref<SnapControl> Node;  ///< the joint node on the same object

  void VisitRefs(RefVisitor& v) override { v(Node); }

 protected:
  /// None while the node carries no mark.
  std::optional<Solution::Stroke> Now() const override;
};

}  // namespace tw
