#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On an anchor: removes the grid's joint node at the anchor's place, once.
class DestroySnap : public Behaviour<DestroySnap> {
 public:
  Vec3 Position{};
  std::vector<Ref<GameObject>> TargetObj;  ///< the joint nodes, taken once

  void Execute();

 private:
  bool taken_ = false;
};

}  // namespace tw
