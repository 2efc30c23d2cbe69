// Cost of one physics step for a 300-beam structure built the way the game builds it
// (three bodies per beam welded together, point bodies per node, hinges at the nodes),
// through our layer and, for comparison, raw Bullet. Our layer merges each welded beam and
// node into one body, so the like-for-like raw side (RawBulletMerged) builds one body per
// beam and per node with the same hinges and the same solver; RawBulletMergedStock runs
// that graph on Bullet's own NNCG solver as we used to, RawBullet the unmerged graph.
// "Full" variants make every step take all its sweeps: the cost of a structure whose
// load keeps changing (a truck driving over it), where a resting one converges at once.
#include <benchmark/benchmark.h>

#include <BulletDynamics/ConstraintSolver/btNNCGConstraintSolver.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../tests/platform/physics/TrussKit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tw {
namespace {

constexpr int kTrusses = 25;

/// Keeps every body awake: the cost of a structure under load, not of a sleeping one.
void NoSleep(btDiscreteDynamicsWorld& w) {
  for (int i = 0; i < w.getNumCollisionObjects(); ++i) w.getCollisionObjectArray()[i]->forceActivationState(DISABLE_DEACTIVATION);
}

int ActiveBodies(btDiscreteDynamicsWorld& w) {
  int n = 0;
  for (int i = 0; i < w.getNumCollisionObjects(); ++i) n += w.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
  return n;
}  // 25 x 12 beams = 300 beams, side by side in z

trusskit::Plan Plan300() {
  trusskit::Plan all;
  for (int t = 0; t < kTrusses; ++t) {
    trusskit::Plan one = trusskit::TwelveBeamTruss({0, 0, 3.0f * t});
    int base = static_cast<int>(all.nodes.size());
    all.nodes.insert(all.nodes.end(), one.nodes.begin(), one.nodes.end());
    for (auto b : one.beams) all.beams.push_back({b.a + base, b.b + base});
  }
  return all;
}

void OurLayerWith(benchmark::State& state, bool fullSweeps) {
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
  trusskit::Build(engine, Plan300());
  engine.RunFrames(5, 0.02);  // settle and build everything
  NoSleep(*physics->impl()->world);
  if (fullSweeps) physics->impl()->solver->velocityTolerance = 0;
  for (auto _ : state) physics->FixedStep(0.02f);
  state.counters["bodies"] = physics->impl()->world->getNumCollisionObjects();
  state.counters["active"] = ActiveBodies(*physics->impl()->world);
  state.counters["joints"] = physics->jointCount();
}
void OurLayer(benchmark::State& state) { OurLayerWith(state, false); }
void OurLayerBulletOnly(benchmark::State& state) {
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
  trusskit::Build(engine, Plan300());
  engine.RunFrames(5, 0.02);
  NoSleep(*physics->impl()->world);
  for (auto _ : state) physics->impl()->world->stepSimulation(0.02f, 0, 0.02f);
}
BENCHMARK(OurLayerBulletOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
void OurLayerFull(benchmark::State& state) { OurLayerWith(state, true); }
BENCHMARK(OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OurLayerFull)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// The same structure left alone until it sleeps: the cost of a bridge nobody touches.
void OurLayerAsleep(benchmark::State& state) {
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
  trusskit::Build(engine, Plan300());
  engine.RunFrames(500, 0.02);
  for (auto _ : state) physics->FixedStep(0.02f);
  state.counters["bodies"] = physics->impl()->world->getNumCollisionObjects();
  state.counters["active"] = ActiveBodies(*physics->impl()->world);
  state.counters["joints"] = physics->jointCount();
}
BENCHMARK(OurLayerAsleep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

enum class Solver { kOurs, kOursFull, kBulletNncg };

std::unique_ptr<btConstraintSolver> MakeSolver(Solver kind) {
  if (kind == Solver::kBulletNncg) return std::make_unique<btNNCGConstraintSolver>();
  auto ours = std::make_unique<JointSolver>();
  if (kind == Solver::kOursFull) ours->velocityTolerance = 0;
  return ours;
}

/// The same bodies, shapes, masses and constraints straight in Bullet, same solver settings.
struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  btDiscreteDynamicsWorld world;
  btEmptyShape empty;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  explicit RawWorld(Solver kind) : solver(MakeSolver(kind)), world(&dispatcher, &broadphase, solver.get(), &config) {
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);
    ConfigureSolver(world);
  }
  std::vector<std::unique_ptr<btJointFeedback>> feedback;

  btRigidBody* Body(float mass, btCollisionShape* shape, const btTransform& pose, bool kinematic, const btVector3* given = nullptr) {
    // Point bodies get the inertia our layer gives a body without colliders.
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (given)
      inertia = *given;
    else if (shape != &empty)
      shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0 : mass, nullptr, shape, kinematic ? btVector3(0, 0, 0) : inertia);
    ci.m_startWorldTransform = pose;
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    btRigidBody* rb = bodies.back().get();
    if (kinematic) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setActivationState(DISABLE_DEACTIVATION);
    }
    rb->setDamping(0, 1 - std::exp(-0.05f));
    rb->setSleepingThresholds(0.05f, 0.05f);
    // Beams do not collide with each other (the layer matrix of our layer does the same).
    world.addRigidBody(rb, 2, ~2);
    return rb;
  }
  /// Joint loads are read through feedback, as a break force needs.
  void Add(btTypedConstraint* c) {
    joints.emplace_back(c);
    feedback.push_back(std::make_unique<btJointFeedback>());
    c->setJointFeedback(feedback.back().get());
    c->enableFeedback(true);
    world.addConstraint(c, true);
  }
  static btTransform At(Vec3 p, Quat q = {}) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)); }

  void Build(const trusskit::Plan& plan) {
    std::vector<std::pair<btRigidBody*, btRigidBody*>> nodes;
    for (auto& n : plan.nodes) {
      if (n.anchor) {
        btRigidBody* a = Body(100000, &empty, At(n.position), true);
        nodes.emplace_back(a, a);
      } else {
        btRigidBody* kanan = Body(trusskit::kNodeMass, &empty, At(n.position), false);
        btRigidBody* kiri = Body(trusskit::kNodeMass, &empty, At(n.position), false);
        Add(new btFixedConstraint(*kanan, *kiri, btTransform::getIdentity(), btTransform::getIdentity()));
        nodes.emplace_back(kanan, kiri);
      }
    }
    const btMatrix3x3 basis = HingeBasis();
    for (auto& b : plan.beams) {
      Vec3 a = plan.nodes[static_cast<size_t>(b.a)].position, c = plan.nodes[static_cast<size_t>(b.b)].position;
      float len = (c - a).Length();
      Vec3 mid = (a + c) * 0.5f;
      Quat along = Quat::FromToRotation(Vec3::Right(), c - a);
      btRigidBody* span = Body(trusskit::kSpanMassPerMetre * len, SpanShape(len), At(mid, along), false);
      btRigidBody* start = Body(trusskit::kEndMassPerMetre * len, &empty, At(a), false);
      btRigidBody* end = Body(trusskit::kEndMassPerMetre * len, &empty, At(c), false);
      for (btRigidBody* e : {start, end}) {
        btTransform inSpan = span->getWorldTransform().inverse() * e->getWorldTransform();
        Add(new btFixedConstraint(*e, *span, btTransform::getIdentity(), inSpan));
      }
      for (auto [e, idx] : {std::pair{start, b.a}, std::pair{end, b.b}}) {
        auto& nd = nodes[static_cast<size_t>(idx)];
        btRigidBody* target = mid.x >= plan.nodes[static_cast<size_t>(idx)].position.x ? nd.first : nd.second;
        btTransform frame(basis, btVector3(0, 0, 0));
        btTransform frameB = target->getWorldTransform().inverse() * btTransform(basis, e->getWorldTransform().getOrigin());
        Add(new btHingeConstraint(*e, *target, frame, frameB));
      }
    }
  }

  /// Hinge frames turn about z, the building plane's normal.
  static btMatrix3x3 HingeBasis() {
    btVector3 x, y, z(0, 0, 1);
    btPlaneSpace1(z, x, y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  }

  /// A span's box collider along x, kept alive by the bench.
  btBoxShape* SpanShape(float len) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(len, trusskit::kBeamThickness, trusskit::kBeamThickness) * 0.5f));
    auto* box = static_cast<btBoxShape*>(shapes.back().get());
    box->setMargin(0.04f);
    return box;
  }

  /// One body per beam (span box, the ends' mass added) and per node, hinged at the nodes:
  /// the graph our layer simulates once the welds are merged, with the same masses and
  /// inertia (the ends are point bodies at the beam's ends).
  void BuildMerged(const trusskit::Plan& plan) {
    std::vector<btRigidBody*> nodes;
    for (auto& n : plan.nodes)
      nodes.push_back(n.anchor ? Body(100000, &empty, At(n.position), true) : Body(2 * trusskit::kNodeMass, &empty, At(n.position), false));
    const btMatrix3x3 basis = HingeBasis();
    for (auto& b : plan.beams) {
      Vec3 a = plan.nodes[static_cast<size_t>(b.a)].position, c = plan.nodes[static_cast<size_t>(b.b)].position;
      float len = (c - a).Length();
      Vec3 mid = (a + c) * 0.5f;
      Quat along = Quat::FromToRotation(Vec3::Right(), c - a);
      const float spanMass = trusskit::kSpanMassPerMetre * len, endMass = trusskit::kEndMassPerMetre * len;
      btBoxShape* box = SpanShape(len);
      btVector3 inertia;
      box->calculateLocalInertia(spanMass, inertia);
      const float arm2 = 0.25f * len * len;
      inertia += btVector3(0.2f * endMass, 0.2f * endMass + 2 * endMass * arm2, 0.2f * endMass + 2 * endMass * arm2);
      btRigidBody* beam = Body(spanMass + 2 * endMass, box, At(mid, along), false, &inertia);
      for (int idx : {b.a, b.b}) {
        btRigidBody* node = nodes[static_cast<size_t>(idx)];
        btVector3 p = node->getWorldTransform().getOrigin();
        btTransform frameA = beam->getWorldTransform().inverse() * btTransform(basis, p);
        btTransform frameB = node->getWorldTransform().inverse() * btTransform(basis, p);
        Add(new btHingeConstraint(*beam, *node, frameA, frameB));
      }
    }
  }
};

void RawRun(benchmark::State& state, Solver kind, bool merged) {
  RawWorld raw(kind);
  if (merged)
    raw.BuildMerged(Plan300());
  else
    raw.Build(Plan300());
  for (int i = 0; i < 5; ++i) raw.world.stepSimulation(0.02f, 0, 0.02f);
  NoSleep(raw.world);
  for (auto _ : state) raw.world.stepSimulation(0.02f, 0, 0.02f);
  state.counters["bodies"] = static_cast<double>(raw.bodies.size());
  state.counters["active"] = ActiveBodies(raw.world);
  state.counters["joints"] = static_cast<double>(raw.joints.size());
}
void RawBulletMerged(benchmark::State& state) { RawRun(state, Solver::kOurs, true); }
void RawBulletMergedFull(benchmark::State& state) { RawRun(state, Solver::kOursFull, true); }
void RawBulletMergedStock(benchmark::State& state) { RawRun(state, Solver::kBulletNncg, true); }
void RawBullet(benchmark::State& state) { RawRun(state, Solver::kBulletNncg, false); }
BENCHMARK(RawBulletMerged)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBulletMergedFull)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBulletMergedStock)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
