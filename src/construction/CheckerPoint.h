#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

/// One end of a beam: joins the joint node or anchor under it on release, and makes and
/// keeps that end's hinge (unbreakable while building, the material's force in the test run).
class CheckerPoint : public Behaviour<CheckerPoint> {
 public:
  static constexpr float kAnchorPlayForce = 100000;   ///< N, an end on an anchor in the test run
  static constexpr float kAnchorBuildForce = 10000;   ///< N, just joined to an anchor

  Ref<GameObject> Parents3D;  ///< the end body carrying the hinge
  Ref<GameObject> Beam;       ///< the beam body; its x decides a node's side
  float TargetForce = 0;      ///< N, break force and torque for the test run
  bool Hydro = false;
  bool AnchorBool = false;
  bool Broken = false;
  bool InPlay = false;
  float VektorBeam = 0;
  float VektorOther = 0;
  Ref<Rigidbody> TargetSnap;

  void InPosition();
  void Destroyer();
  void Play();
  void Draw();
  void DrawBroke();
  void SetupHinge(Rigidbody* target);
  bool IsNear(const CheckerPoint& other) const;
  static void InvalidateCache();
  /// This end's hinge (none once it broke, until building resumes).
  HingeJoint* Hinge() const;

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    v(Parents3D);
    v(Beam);
    v(TargetSnap);
    v(_hinge);
  }

 private:
  HingeJoint* AddHinge();
  /// Calls fn(node object, node) for every joint node within 0.1 m of `_position`.
  template <class Fn>
  void ForEachNodeNear(Fn&& fn);
  static void RefreshNonSnapCache(World& world);
  static void RefreshAnchorCache(World& world);
  Vec3 _position{};
  // This end's own hinge: the end body may carry another (a cable's link to its far end).
  Ref<HingeJoint> _hinge;
  static std::vector<Ref<GameObject>> _cachedNonSnap;
  static std::vector<Ref<GameObject>> _cachedAnchorDelete;
};

}  // namespace tw
