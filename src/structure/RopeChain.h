#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "structure/CableParticle.h"

namespace tw {

class Engine;
class LineRenderer;

/// The point chain both rope renderers simulate: set up once between two bound ends,
/// stepped with Verlet and relaxed with distance passes, written into a line.
class RopeChain {
 public:
  /// Segments for a rope: `totalSegments` when above 0, else one per 1/`segmentsPerUnit` m.
  static int SegmentsFor(int totalSegments, float cableLength, float segmentsPerUnit);
  /// White at no load, red at a summed load of 200 or more.
  static Color LoadColor(float load);

  /// segments + 1 points on the line from `origin` toward `end`, ends bound to `start` / `end`.
  void Build(Transform* start, Transform* end, Vec3 origin, float cableLength, int segments);
  bool built() const { return !points_.empty(); }
  /// Lays every point at rest on the straight line from `start` to `end`.
  void LayStraight(Vec3 start, Vec3 end);
  int segments() const { return static_cast<int>(points_.size()) - 1; }
  const std::vector<CableParticle>& points() const { return points_; }

  /// `verletIterations` point steps, each followed by `solverIterations` distance passes
  /// with rest length `cableLength` / segments; steps use the physics step length.
  void Simulate(Engine& engine, float cableLength, int verletIterations, int solverIterations);
  /// The points as the line's vertices (the line is sized to match).
  void WriteTo(LineRenderer& line) const;

 private:
  std::vector<CableParticle> points_;
};

}  // namespace tw
