#include "screens/CableHintDestroyer.h"

#include <cmath>

#include "construction/SnapControl.h"

namespace tw {

std::optional<Solution::Stroke> CableHintDestroyer::Now() const {
  const SnapControl* node = Node.get();
  if (!node || !node->RedOn || node->gameObject()->destroy_pending()) return std::nullopt;
  // The node itself is kinematic and stays on its grid point; its point bodies are what move.
  Vec3 p = node->transform().position();
  Vec2 at{std::round(p.x), std::round(p.y)};
  return Solution::Stroke{"hinge", at, at};
}

}  // namespace tw
