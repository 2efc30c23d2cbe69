#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The hinge-mark toggle on a beam's end checker: toggles the mark of the node under it.
class RedTrigControl : public Behaviour<RedTrigControl> {
 public:
  Vec3 Position{};
  std::vector<Ref<GameObject>> TargetObj;  ///< the joint nodes, taken once

  void RedFire();

 private:
  bool taken_ = false;
};

}  // namespace tw
