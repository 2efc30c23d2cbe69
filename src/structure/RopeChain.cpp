/*
 * Keeps a rope as a row of points. `Build` creates them and binds the ends, `LayStraight` or
 * `Simulate` moves them, and `WriteTo` copies their positions into a line. `Build` has to come
 * first: the two movers return at once with fewer than two points.
 */
#include "structure/RopeChain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"

namespace tw {

int RopeChain::SegmentsFor(int totalSegments, float cableLength, float segmentsPerUnit) {
  if (totalSegments > 0) return totalSegments;
  // Rounds up, so 2.5 long at 3 per unit gives 7.5 and thus 8 segments; a rope of no length still
  // gets one.
  return std::max(1, static_cast<int>(std::ceil(cableLength * segmentsPerUnit)));
}

Color RopeChain::LoadColor(float load) {
  // A load of 100 gives t = 0.5, a half-red {1, 0.5, 0.5}.
  float t = std::clamp(load * 0.005f, 0.0f, 1.0f);
  return {1, 1 - t, 1 - t, 1};
}

void RopeChain::Build(Transform* start, Transform* end, Vec3 origin, float cableLength, int segments) {
  segments = std::max(segments, 1);
  Vec3 span = (end && start) ? end->position() - start->position() : Vec3{};
  float n = span.Length();
  // A missing end or two ends in one place give no direction; all points then start at `origin`
  // instead of dividing by zero.
  Vec3 dir = n <= 0.00001f ? Vec3{} : span / n;
  points_.clear();
  points_.reserve(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) points_.emplace_back(origin + dir * (cableLength / segments * i));
  points_.front().Bind(start);
  points_.back().Bind(end);
}

void RopeChain::LayStraight(Vec3 start, Vec3 end) {
  if (points_.size() < 2) return;
  float n = static_cast<float>(points_.size() - 1);
  for (size_t i = 0; i < points_.size(); ++i) points_[i].Place(start + (end - start) * (static_cast<float>(i) / n));
}

void RopeChain::Simulate(Engine& engine, float cableLength, int verletIterations, int solverIterations) {
  if (points_.size() < 2) return;
  float h = engine.clock().fixedDeltaTime();
  PhysicsWorld* physics = PhysicsWorld::Of(engine);
  Vec3 gravityStep = (physics ? physics->gravity() : Vec3{0, -9.81f, 0}) * (h * h);
  float rest = cableLength / static_cast<float>(segments());
  for (int v = 0; v < verletIterations; ++v) {
    for (auto& p : points_) p.Step(gravityStep, h);
    // Correcting one pair can upset its neighbour, so more passes bring the rope closer to its
    // length.
    for (int s = 0; s < solverIterations; ++s)
      for (size_t i = 0; i + 1 < points_.size(); ++i) CableParticle::Constrain(points_[i], points_[i + 1], rest);
  }
}

void RopeChain::WriteTo(LineRenderer& line) const {
  line.set_positionCount(static_cast<int>(points_.size()));
  for (size_t i = 0; i < points_.size(); ++i) line.SetPosition(static_cast<int>(i), points_[i].Position());
}

}  // namespace tw
