#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The grid builder: at creation lays a joint node on every grid point of a
/// (2·width + 1) × (2·height + 1) block around the origin, then lets each anchor remove
/// the node at its place.
class InstantiateSnap : public Behaviour<InstantiateSnap> {
 public:
  Ref<GameObject> SnapointPrefabs;  ///< the joint-node template
  int width = 0;                    ///< half-extent in columns
  int height = 0;                   ///< half-extent in rows
  std::vector<Vec2> extraNodes;     ///< nodes outside the block (whole-number points)
  std::vector<GameObject*> Anchor;  ///< the anchors found

  void Awake() override;
  void Find();
  void VisitRefs(RefVisitor& v) override { v(SnapointPrefabs); }
};

}  // namespace tw
