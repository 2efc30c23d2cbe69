#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On the hint-authoring object: the building screen's Hint press turns the bridge drawn so
/// far into the hint picture. The bridge's parts stay where they are (they are still being
/// edited and test-run); their strokes, as written to the stage's solution file, become the
/// picture's sprites under `Child`. Does nothing while its object is inactive: in a
/// player's run and on a stage that scores itself.
class MoveParents : public Behaviour<MoveParents> {
 public:
  // ----- template -----
  Ref<GameObject> Child;  ///< the hint picture (the object carrying `ColorLerp`)

  /// Writes the drawn bridge now and shows the file under `Child`.
  void MoveChild();
  /// Paints `Child` from the solution file as it is on disk, the picture a player will see.
  void Repaint();

  void VisitRefs(RefVisitor& v) override { v(Child); }
  const MethodTable* Methods() const override;
};

}  // namespace tw
