#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"

namespace tw {

class SphereCollider;

/// The lesson's locks: every joint point of the lesson stage is closed, then the lesson opens
/// them a few at a time. A closed joint point is hidden, so no beam starts or ends on it; a
/// closed anchor keeps its look but its collider is off, so nothing snaps to it.
class SnapTutorControl : public Behaviour<SnapTutorControl> {
 public:
  // ----- template -----
  std::string namaObjekAnchor1 = "AnchorPoints (2)";
  std::string namaObjekAnchor2 = "AnchorPoints (3)";
  /// The joint points each unlock opens, as grid positions on the building plane.
  std::vector<Vec2> Snap1, Snap2, Snap3, Snap4;

  // ----- run-time state -----
  Ref<SphereCollider> Anchor1, Anchor2;
  bool everything = true;    ///< no lesson lock holds (before LockAll and after UnlockAll)
  std::vector<Vec2> opened;  ///< the joint points opened since LockAll

  /// Finds the two lesson anchors by name among the objects tagged "AnchorDelete".
  void PastikanAnchorTersambung();
  void UnlockAnchor1();
  void UnlockAnchor2();
  void UnlockSnap1() { Open(Snap1, true); }
  void UnlockSnap2() { Open(Snap2, true); }
  void UnlockSnap3() { Open(Snap3, true); }
  void UnlockSnap4() { Open(Snap4, true); }
  /// Closes every joint point of the stage and both lesson anchors.
  void LockAll();
  /// Opens everything again (the lesson ends or is skipped).
  void UnlockAll();
  /// True when the joint point at `at` is open (false when there is none).
  bool IsOpen(Vec2 at) const;
  /// True when a beam may end at `at`: an open joint point or an anchor whose collider is on.
  /// While the lesson runs, a beam ending anywhere else is taken back.
  bool Accepts(Vec2 at) const;

  void VisitRefs(RefVisitor& v) override {
    v(Anchor1);
    v(Anchor2);
  }

 private:
  void Open(const std::vector<Vec2>& points, bool open);
  void SetAllPoints(bool open);
};

}  // namespace tw
