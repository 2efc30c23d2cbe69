/*
 * Joins one end of a beam to whatever lies within 0.1 m of it and switches that joint between
 * building and the test run. InPosition hinges the end to a node's side body or to an anchor and
 * counts it there, and Destroyer takes those counts back. Play sets the test-run break forces,
 * Draw makes the hinge unbreakable again and reconnects it to TargetSnap, and DrawBroke replaces a
 * joint that broke. The node and anchor lists are shared by all ends and refilled before each
 * search.
 */
#include "construction/CheckerPoint.h"

#include "construction/AnchorControl.h"
#include "construction/SnapControl.h"
#include "construction/Tint.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"
#include "structure/HingeController.h"
#include "structure/HydraulicComponent.h"

namespace tw {

std::vector<Ref<GameObject>> CheckerPoint::_cachedNonSnap;
std::vector<Ref<GameObject>> CheckerPoint::_cachedAnchorDelete;

namespace {
// Compared with squared lengths: an end 0.06 m from a node gives 0.0036 and joins, one 0.12 m away
// gives 0.0144 and does not.
constexpr float kJoinDistanceSq = 0.01f;  // 0.1 m

bool Near(const GameObject* o, Vec3 p) { return (o->transform().position() - p).LengthSquared() <= kJoinDistanceSq; }

void SetBreak(Joint* j, float force) {
  j->set_breakForce(force);
  j->set_breakTorque(force);
}

// An end body without a HingeController counts as unbroken, so its side is still counted.
bool HingeBroken(const Ref<GameObject>& end) {
  auto* h = end ? end->GetComponent<HingeController>() : nullptr;
  return h && h->Broken;
}
}  // namespace

void CheckerPoint::RefreshNonSnapCache(World& world) {
  _cachedNonSnap.clear();
  for (GameObject* o : world.FindGameObjectsWithTag(Tags::kNonSnap)) _cachedNonSnap.emplace_back(o);
}

void CheckerPoint::RefreshAnchorCache(World& world) {
  _cachedAnchorDelete.clear();
  for (GameObject* o : world.FindGameObjectsWithTag(Tags::kAnchorDelete)) _cachedAnchorDelete.emplace_back(o);
}

void CheckerPoint::InvalidateCache() {
  _cachedNonSnap.clear();
  _cachedAnchorDelete.clear();
}

HingeJoint* CheckerPoint::Hinge() const { return _hinge.get(); }

// The new hinge has no connected body yet; SetupHinge or Draw supplies it.
HingeJoint* CheckerPoint::AddHinge() {
  auto* hinge = Parents3D->AddComponent<HingeJoint>();
  SetBreak(hinge, Joint::kInfinity);
  hinge->set_axis({0, 0, 1});
  hinge->set_useSpring(true);
  _hinge.Reset(hinge);
  return hinge;
}

void CheckerPoint::Start() {
  if (Parents3D) AddHinge();
}

bool CheckerPoint::IsNear(const CheckerPoint& other) const {
  return (other._position - _position).LengthSquared() <= kJoinDistanceSq;
}

void CheckerPoint::SetupHinge(Rigidbody* target) {
  HingeJoint* hinge = Hinge();
  if (!hinge && Parents3D) hinge = AddHinge();
  if (!hinge) return;
  hinge->set_axis({0, 0, 1});
  hinge->set_anchor({0, 0, 0});
  hinge->set_connectedBody(target);
}

template <class Fn>
void CheckerPoint::ForEachNodeNear(Fn&& fn) {
  // Refilled on each call, so nodes created or destroyed since the last search are accounted for.
  RefreshNonSnapCache(gameObject()->world());
  for (auto& ref : _cachedNonSnap) {
    GameObject* node = ref.get();
    if (!node || !Near(node, _position)) continue;
    if (auto* snap = node->GetComponent<SnapControl>()) fn(*node, *snap);
  }
}

void CheckerPoint::InPosition() {
  World& world = gameObject()->world();
  _position = transform().position();
  VektorBeam = Beam ? Beam->transform().position().x : _position.x;

  ForEachNodeNear([&](GameObject& node, SnapControl& snapRef) {
    SnapControl* snap = &snapRef;
    VektorOther = node.transform().position().x;
    snap->set_enabled(true);
    snap->OnCountPlus();
    // With the beam body at x = 4 and the node at x = 3 the end takes Kanan; equal x values, as
    // under a vertical beam, take Kanan too.
    bool right = VektorBeam >= VektorOther;  // the beam body lies to that side of the node
    GameObject* side = right ? snap->Kanan.get() : snap->Kiri.get();
    Rigidbody* body = side ? side->GetComponent<Rigidbody>() : nullptr;
    SetupHinge(body);
    // Kept so that Draw can hinge the end to the same body after a test run.
    TargetSnap.Reset(body);
    if (!HingeBroken(Parents3D)) (right ? snap->JumlahKananConnect : snap->JumlahKiriConnect) += 1;
  });

  // Anchors are searched after nodes, so where both are in reach the anchor's body replaces the
  // node's in the hinge and in TargetSnap.
  RefreshAnchorCache(world);
  for (auto& ref : _cachedAnchorDelete) {
    GameObject* anchor = ref.get();
    if (!anchor || !Near(anchor, _position)) continue;
    auto* body = anchor->GetComponent<Rigidbody>();
    SetupHinge(body);
    AnchorBool = true;
    TargetSnap.Reset(body);
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->OnCountPlus();
    if (auto* h = Hinge()) SetBreak(h, kAnchorBuildForce);
  }
}

void CheckerPoint::Destroyer() {
  if (!gameObject()->activeInHierarchy() || InPlay) return;
  World& world = gameObject()->world();
  // The search starts from where the end is now, so counts are given back only to nodes and
  // anchors still within reach.
  _position = transform().position();
  ForEachNodeNear([&](GameObject&, SnapControl& snap) {
    snap.OnCountMin();
    // The side comes from the x values InPosition stored, so the count that was raised is the one
    // lowered.
    if (!HingeBroken(Parents3D)) (VektorBeam >= VektorOther ? snap.JumlahKananConnect : snap.JumlahKiriConnect) -= 1;
  });
  RefreshAnchorCache(world);
  for (auto& ref : _cachedAnchorDelete) {
    GameObject* anchor = ref.get();
    if (!anchor || !anchor->activeInHierarchy() || !Near(anchor, _position)) continue;
    if (auto* a = anchor->GetComponent<AnchorControl>()) a->OnCountMin();
  }
}

void CheckerPoint::Play() {
  InPlay = true;
  Tint::SetRenderersEnabled(gameObject(), false);
  if (Hydro) {
    // A ram breaks through its spring. Its end hinges keep the test-run strength of any
    // other end, not the lighter hold an anchor gives a beam being drawn.
    if (auto* hinge = Hinge()) SetBreak(hinge, AnchorBool ? kAnchorPlayForce : Joint::kInfinity);
    auto* spring = Parents3D ? Parents3D->GetComponent<SpringJoint>() : nullptr;
    if (!spring) return;
    SetBreak(spring, TargetForce);
    return;
  }
  // With a TargetForce of 2000, an end on a node breaks at 2000 N while one on an anchor holds to
  // 100000 N.
  if (auto* hinge = Hinge()) SetBreak(hinge, AnchorBool ? kAnchorPlayForce : TargetForce);
}

void CheckerPoint::Draw() {
  InPlay = false;
  if (auto* hinge = Hinge()) {
    SetBreak(hinge, Joint::kInfinity);
    hinge->set_connectedBody(TargetSnap.get());
  }
  Tint::SetRenderersEnabled(gameObject(), true);
}

void CheckerPoint::DrawBroke() {
  Broken = false;
  InPlay = false;
  if (Parents3D)
    if (auto* h = Parents3D->GetComponent<HingeController>()) h->Broken = false;
  // The flag cleared just above on the HingeController is the one HingeBroken reads; this object's
  // own Broken does not affect the side counts.
  Tint::SetRenderersEnabled(gameObject(), true);
  if (!Parents3D) return;
  if (!Hydro) {
    // Unbreakable and unconnected at first; Draw must run afterwards to tie it to TargetSnap.
    AddHinge();
    return;
  }
  // A ram's broken spring: a fresh one to the other end, with the ram's recorded settings.
  auto* ram = Parents3D->GetComponent<HydraulicComponent>();
  if (!ram) return;  // the ram's other end: its spring lives on the end with the actuator
  auto* spring = Parents3D->AddComponent<SpringJoint>();
  spring->set_connectedBody(ram->SpringTarget ? ram->SpringTarget->GetComponent<Rigidbody>() : nullptr);
  ram->Spring.Reset(spring);
  ram->ResetBroke();
}

}  // namespace tw
