// Cost of one physics step for a 300-beam structure built the way the game builds it
// (three bodies per beam welded together, point bodies per node, hinges at the nodes),
// through our layer and, for comparison, raw Bullet.
//
// Our layer merges each welded beam and node into one Bullet body. The like-for-like raw
// side copies that Bullet world body for body and hinge for hinge with plain Bullet calls
// and runs it on the same solver, so a difference is the layer's own cost. LayerOverRaw*
// steps both in turn in one loop (a busy machine slows both alike: the ratio to trust);
// RawBulletMergedStock runs the copy on Bullet's own NNCG solver, RawBullet the unmerged
// graph straight from the plan. "Full" variants factorise the joint system afresh every
// step, as for a structure that keeps moving; a resting or loaded one that hardly moves
// keeps its factor (physics_span.cpp has real moving loads).
#include <benchmark/benchmark.h>

#include <BulletDynamics/ConstraintSolver/btNNCGConstraintSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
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
}

/// 25 x 12 beams = 300 beams, side by side in z.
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

/// Our layer's world with the 300 beams, after its first steps, every body kept awake.
struct OursBuilt {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  explicit OursBuilt(bool refactorEveryStep = false, int settleFrames = 5) {
    physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
    trusskit::Build(engine, Plan300());
    engine.RunFrames(settleFrames, 0.02);
    if (refactorEveryStep) physics->impl()->solver->reuseFactor = false;
  }
  btDiscreteDynamicsWorld& bullet() { return *physics->impl()->world; }
  void Count(benchmark::State& state) {
    JointSolver& solver = *physics->impl()->solver;
    const double solves = static_cast<double>(std::max(1LL, solver.solves()));
    state.counters["iterations"] = static_cast<double>(solver.sweeps()) / solves;
    state.counters["factorised"] = static_cast<double>(solver.system().factorisations()) / solves;
    state.counters["bodies"] = bullet().getNumCollisionObjects();
    state.counters["active"] = ActiveBodies(bullet());
    state.counters["joints"] = physics->jointCount();
  }
};

void OurLayerWith(benchmark::State& state, bool refactorEveryStep) {
  OursBuilt ours(refactorEveryStep);
  NoSleep(ours.bullet());
  for (auto _ : state) ours.physics->FixedStep(0.02f);
  ours.Count(state);
}
void OurLayer(benchmark::State& state) { OurLayerWith(state, false); }
void OurLayerFull(benchmark::State& state) { OurLayerWith(state, true); }

/// The same structure left alone until it sleeps: the cost of a bridge nobody touches.
void OurLayerAsleep(benchmark::State& state) {
  OursBuilt ours(false, 500);
  for (auto _ : state) ours.physics->FixedStep(0.02f);
  ours.Count(state);
}

/// Everything FixedStep does around Bullet's own step, on the awake structure.
void OurLayerBookkeeping(benchmark::State& state) {
  OursBuilt ours;
  NoSleep(ours.bullet());
  PhysicsWorldImpl& w = *ours.physics->impl();
  for (auto _ : state) {
    w.BeforeBulletStep(0.02f);
    w.AfterBulletStep(0.02f);
  }
}

enum class Solver { kOurs, kOursFull, kBulletNncg };

std::unique_ptr<btConstraintSolver> MakeSolver(Solver kind) {
  if (kind == Solver::kBulletNncg) return std::make_unique<btNNCGConstraintSolver>();
  auto ours = std::make_unique<JointSolver>();
  if (kind == Solver::kOursFull) ours->reuseFactor = false;
  return ours;
}

/// Bodies and hinges made with plain Bullet calls, with our solver settings.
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

  /// Body for body and hinge for hinge what `ours` simulates (same shapes, masses, inertia,
  /// poses, velocities, damping and hinge frames), made with plain Bullet calls: any
  /// difference in cost is then our layer's, not a different structure's.
  void CopyOf(btDiscreteDynamicsWorld& ours) {
    std::unordered_map<const btRigidBody*, btRigidBody*> copy;
    for (int i = 0; i < ours.getNumCollisionObjects(); ++i) {
      btRigidBody* src = btRigidBody::upcast(ours.getCollisionObjectArray()[i]);
      if (!src) continue;
      const bool kinematic = src->isKinematicObject() || src->getInvMass() == 0;
      const btVector3 inv = src->getInvInertiaDiagLocal();
      btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
      btRigidBody::btRigidBodyConstructionInfo ci(kinematic ? 0 : 1 / src->getInvMass(), nullptr, src->getCollisionShape(),
                                                  kinematic ? btVector3(0, 0, 0) : inertia);
      ci.m_startWorldTransform = src->getWorldTransform();
      bodies.push_back(std::make_unique<btRigidBody>(ci));
      btRigidBody* rb = bodies.back().get();
      rb->setCollisionFlags(src->getCollisionFlags());
      rb->setDamping(src->getLinearDamping(), src->getAngularDamping());
      rb->setSleepingThresholds(src->getLinearSleepingThreshold(), src->getAngularSleepingThreshold());
      rb->setLinearFactor(src->getLinearFactor());
      rb->setAngularFactor(src->getAngularFactor());
      rb->setLinearVelocity(src->getLinearVelocity());
      rb->setAngularVelocity(src->getAngularVelocity());
      rb->setFlags(src->getFlags());
      rb->forceActivationState(src->getActivationState());
      // Ours filters pairs by layer and finds none here; no pairs at all is the same.
      world.addRigidBody(rb, 2, 0);
      copy[src] = rb;
    }
    for (int i = 0; i < ours.getNumConstraints(); ++i) {
      auto* src = dynamic_cast<btHingeConstraint*>(ours.getConstraint(i));
      if (!src) continue;
      btRigidBody& b = copy.count(&src->getRigidBodyB()) ? *copy[&src->getRigidBodyB()] : btTypedConstraint::getFixedBody();
      auto* hinge = new btHingeConstraint(*copy[&src->getRigidBodyA()], b, src->getAFrame(), src->getBFrame());
      hinge->setLimit(src->getLowerLimit(), src->getUpperLimit());
      Add(hinge);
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

};

void RawRun(benchmark::State& state, Solver kind, bool merged) {
  OursBuilt ours;  // the source of the merged copy (its shapes stay alive with it)
  RawWorld raw(kind);
  if (merged) {
    raw.CopyOf(ours.bullet());
  } else {
    raw.Build(Plan300());
    for (int i = 0; i < 5; ++i) raw.world.stepSimulation(0.02f, 0, 0.02f);
  }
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

double PerStepUs(std::chrono::steady_clock::duration d, const benchmark::State& state) {
  return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
}

/// Our layer, its raw copy and a twin of ours stepped by Bullet alone, in turn in one loop.
void LayerOverRaw(benchmark::State& state, bool refactorEveryStep) {
  OursBuilt ours(refactorEveryStep);
  NoSleep(ours.bullet());
  RawWorld raw(refactorEveryStep ? Solver::kOursFull : Solver::kOurs);
  raw.CopyOf(ours.bullet());
  NoSleep(raw.world);
  OursBuilt bare(refactorEveryStep);  // what Bullet costs on our layer's world without the layer
  NoSleep(bare.bullet());
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, rawTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.physics->FixedStep(0.02f);
    auto t1 = Clock::now();
    raw.world.stepSimulation(0.02f, 0, 0.02f);
    auto t2 = Clock::now();
    bare.bullet().stepSimulation(0.02f, 0, 0.02f);
    auto t3 = Clock::now();
    oursTime += t1 - t0;
    rawTime += t2 - t1;
    bareTime += t3 - t2;
  }
  state.counters["ours_us"] = PerStepUs(oursTime, state);
  state.counters["raw_us"] = PerStepUs(rawTime, state);
  state.counters["ours_bullet_only_us"] = PerStepUs(bareTime, state);
  state.counters["ratio"] = std::chrono::duration<double>(oursTime) / std::chrono::duration<double>(rawTime);
  JointSolver& solver = *ours.physics->impl()->solver;
  state.counters["sweeps"] = static_cast<double>(solver.sweeps()) / static_cast<double>(solver.solves());
}
void LayerOverRawResting(benchmark::State& state) { LayerOverRaw(state, false); }
void LayerOverRawFull(benchmark::State& state) { LayerOverRaw(state, true); }

BENCHMARK(LayerOverRawResting)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(LayerOverRawFull)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OurLayerFull)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OurLayerAsleep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OurLayerBookkeeping)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBulletMerged)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBulletMergedFull)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBulletMergedStock)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
