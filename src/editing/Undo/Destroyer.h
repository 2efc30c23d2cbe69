#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Removes its beam: tells both end checkers first (so node counts drop), then destroys
/// the beam at the end of the frame. A beam is removed through it at most once; delete mode
/// only hides it, so that an undo can bring it back.
class Destroyer : public Behaviour<Destroyer> {
 public:
  Ref<GameObject> Obj1, Obj2;  ///< the two end checkers
  bool Undo = false;

  void DestroyObject();
  /// As DestroyObject, and takes the newest undo entry (this beam's creation) off the stack.
  void DestroyObjectUndo();
  void ForUndoOnly();
  /// Delete mode's removal: the beam leaves its nodes, its cost is refunded and it is
  /// hidden behind an undo entry, so an undo brings it back as it was.
  void DeleteUndoable();
  /// The hidden beam is shown again by that undo: it rejoins its nodes and is charged again.
  void Restored();
  void VisitRefs(RefVisitor& v) override {
    v(Obj1);
    v(Obj2);
  }

 private:
  void TellCheckers();
};

/// On a beam's "UndoTrig" child: when it is destroyed (an undo), the beam goes too.
class UndoDestroy : public Behaviour<UndoDestroy> {
 public:
  Ref<GameObject> Beam;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(Beam); }
};

}  // namespace tw
