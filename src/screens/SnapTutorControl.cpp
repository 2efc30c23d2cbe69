/*
 * Locks and opens the lesson stage's joint points and its two anchors. Joint points are matched by
 * position and closed by deactivating their "Point" child, anchors by switching off their
 * collider. Beside the scene objects it keeps its own record, `everything` and `opened`, which
 * Accepts consults first when judging where a beam ends.
 */
#include "screens/SnapTutorControl.h"

#include <cmath>

#include "construction/SnapControl.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace tw {
namespace {

/// A joint node's pressable point (its child "Point").
GameObject* PointOf(SnapControl* node) {
  Transform* point = node->transform().Find("Point");
  return point ? point->gameObject() : nullptr;
}

// Compares x and y only, each within 0.01, so rounding does not matter: 2.005 matches 2, while
// 2.02 does not.
bool At(const SnapControl* node, Vec2 at) {
  Vec3 p = node->transform().position();
  return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f;
}

void Enable(SphereCollider* c, bool on) {
  if (c) c->set_enabled(on);
}

}  // namespace

// Safe to repeat: it returns once both anchors are known and otherwise looks only for the missing
// one, so each lock and unlock calls it first.
void SnapTutorControl::PastikanAnchorTersambung() {
  if (Anchor1 && Anchor2) return;
  for (GameObject* o : gameObject()->world().FindGameObjectsWithTag(Tags::kAnchorDelete)) {
    if (!Anchor1 && o->name() == namaObjekAnchor1) {
      Anchor1.Reset(o->GetComponentInChildren<SphereCollider>(true));
      continue;
    }
    if (!Anchor2 && o->name() == namaObjekAnchor2) Anchor2.Reset(o->GetComponentInChildren<SphereCollider>(true));
  }
}

void SnapTutorControl::UnlockAnchor1() {
  PastikanAnchorTersambung();
  Enable(Anchor1.get(), true);
}

void SnapTutorControl::UnlockAnchor2() {
  PastikanAnchorTersambung();
  Enable(Anchor2.get(), true);
}

void SnapTutorControl::Open(const std::vector<Vec2>& points, bool open) {
  // Recorded whether or not a node stands there now, so Accepts also admits an opened position
  // that has no joint yet.
  if (open) opened.insert(opened.end(), points.begin(), points.end());
  for (SnapControl* node : gameObject()->world().FindObjectsOfType<SnapControl>(true))
    for (Vec2 at : points)
      if (At(node, at))
        if (GameObject* point = PointOf(node)) point->SetActive(open);
}

void SnapTutorControl::SetAllPoints(bool open) {
  for (SnapControl* node : gameObject()->world().FindObjectsOfType<SnapControl>(true))
    if (GameObject* point = PointOf(node)) point->SetActive(open);
}

void SnapTutorControl::LockAll() {
  PastikanAnchorTersambung();
  Enable(Anchor1.get(), false);
  Enable(Anchor2.get(), false);
  SetAllPoints(false);
  everything = false;
  opened.clear();
}

void SnapTutorControl::UnlockAll() {
  PastikanAnchorTersambung();
  Enable(Anchor1.get(), true);
  Enable(Anchor2.get(), true);
  SetAllPoints(true);
  // With this set Accepts admits every position, so the list of single openings is no longer
  // needed.
  everything = true;
  opened.clear();
}

// The first node found at the position decides; its point must be active along with all its
// parents.
bool SnapTutorControl::IsOpen(Vec2 at) const {
  for (SnapControl* node : gameObject()->world().FindObjectsOfType<SnapControl>(true))
    if (At(node, at)) {
      GameObject* point = PointOf(node);
      return point && point->activeInHierarchy();
    }
  return false;
}

}  // namespace tw

namespace tw {

// Tries the cheap answers first: no lock at all, then the opened positions, then the tagged
// anchors. Any anchor with that tag counts, not just the two lesson ones, and the first at the
// position decides by its collider, which is found even on an inactive child.
bool SnapTutorControl::Accepts(Vec2 at) const {
  if (everything) return true;
  for (Vec2 p : opened)
    if (std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f) return true;
  for (GameObject* o : gameObject()->world().FindGameObjectsWithTag(Tags::kAnchorDelete)) {
    Vec3 p = o->transform().position();
    if (std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f) {
      auto* c = o->GetComponentInChildren<SphereCollider>(true);
      return c && c->enabled();
    }
  }
  return false;
}

}  // namespace tw
