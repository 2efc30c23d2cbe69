#pragma once
// Bullet's constraint solvers treat a joint as independent scalar rows, start every row from
// zero each step (only contacts are warm-started) and fold each joint's position error into
// its velocity target. A truss then has to rebuild its whole load path from nothing every
// step through rows that fight each other, and an iterative sweep passes a load along a
// chain of joints slowly: its convergence falls with the square of the span. This solver
// changes that for joints:
//  - the rows of every joint without limits, motors or springs (its hard rows) are solved
//    together, exactly, as one sparse linear system (JointSystem), factorised when the
//    structure no longer fits the last factor; rows the bodies' locks make inert (a
//    plane-locked body's out-of-plane axes, a pinned node) are left out. The system, its
//    targets and the velocity changes it makes are worked in double precision: Bullet's
//    float rows are each right to 1e-7, but the whole of a redundant structure's rows must
//    agree with each other better than that;
//  - the position error of hard rows moves out of the velocity solve into a separate push
//    solve over the same factor (what Bullet's split impulse does for contacts), which moves
//    bodies back onto their joints without giving them velocity;
//  - contacts, limit rows, motors and springs are left to Bullet's own rows; each of the
//    solve's iterations is one exact joint solve against the velocities Bullet's rows left,
//    then one sweep of those rows, until neither has anything left to change. Joint impulses
//    of the last step start each solve, which lets those iterations stop early.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <unordered_map>
#include <vector>

#include "platform/physics/JointSystem.h"

namespace tw {

/// A joint's solved row impulses from its last step.
struct JointRowImpulses {
  static constexpr int kMaxRows = 6;
  int rows = 0;
  btScalar impulse[kMaxRows] = {};
};

/// Bullet's sequential-impulse solver with joints solved as described at the top.
class JointSolver : public btSequentialImpulseConstraintSolver {
 public:
  /// Share of last step's joint impulses applied before iterating (1 = all of it).
  btScalar jointWarmStart = 1.0f;
  /// Push solves per step while scalar joint rows (Bullet's) share the position solve; with
  /// only blocks one exact push solve is enough.
  int jointPositionIterations = 4;
  /// Solve the hard rows of the joints exactly, together (off: Bullet's scalar rows).
  bool blockJoints = true;
  /// Start a step with the factor of the step before when the joints are the same ones; it
  /// is made afresh once solves with it no longer close in on the rows' targets.
  bool reuseFactor = true;
  /// A kept factor is made afresh only when a solve with it leaves the joints' largest row
  /// error above this share of what it was before that solve (0: as soon as it leaves a row
  /// off its target).
  btScalar staleRefine = 0.3f;
  /// The velocity solve stops early once no joint row is off its target by more than this
  /// (m/s or rad/s) and Bullet's own rows have nothing left to do. 0: always iterate fully.
  btScalar velocityTolerance = 1e-4f;
  /// The linear system of the joints' hard rows (its counters).
  JointSystem& system() { return system_; }
  const JointSystem& system() const { return system_; }

  /// How far a constraint's rows give under load: in proportion to `perNewton` (m per N) on
  /// its linear rows and `perNewtonMetre` (rad per N m) on its angular ones (0: rigid).
  void SetGive(const btTypedConstraint* c, btScalar perNewton, btScalar perNewtonMetre);
  /// Drops what is kept for a constraint that leaves the world (its address may be reused).
  void Forget(const btTypedConstraint* c) {
    rows_.erase(c);
    give_.erase(c);
  }
  /// Outer iterations and solves so far (a solve is one island batch of one step).
  long long sweeps() const { return sweeps_; }
  long long solves() const { return solves_; }

 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                int numManifolds, btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                                     int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;

 private:
  struct Give {
    btScalar perNewton = 0, perNewtonMetre = 0;
  };

  void SplitPositionError(btSolverConstraint& row, const btContactSolverInfo& info);
  /// Builds the block of a joint's rows; rows that cannot move either body (an axis the
  /// bodies' locks take away) are left out and marked in `inert`. False: no block.
  bool MakeBlock(int firstRow, int rows, const btContactSolverInfo& info, const Give& give, JointBlock& block, bool* inert);
  void WarmStart(btSolverConstraint& row, btScalar impulse);
  const Give& GiveOf(const btTypedConstraint* c) const;
  /// What the blocks' rows still lack, as the right-hand side of the joint system, into
  /// `residual` (velocity errors less the rows' give, S x impulse); returns the largest.
  /// In two lanes (JointLanes) both at once, push first, returning the velocity lane's largest.
  template <typename Lane>
  btScalar Residual(bool push, std::vector<Lane>& residual);
  /// What the velocity residual is made from besides the blocks (fixed for the solve): the
  /// blocks' bodies' velocity changes and the rows' impulses, in block order.
  void VelocityInputs(std::vector<btScalar>& inputs);
  /// Solves the joint system for residual_ and applies the impulses (or push impulses).
  void SolveJoints(bool push);
  /// Applies residual_, solved, as the rows' impulses (or push impulses).
  void ApplyJoints(bool push);
  /// Hands the blocks' rows back to Bullet's own sweeps (no usable factor this step).
  void UnblockAll(const btContactSolverInfo& info);
  void PushRow(btSolverConstraint& row);

  std::unordered_map<const btTypedConstraint*, JointRowImpulses> rows_;
  std::unordered_map<const btTypedConstraint*, Give> give_;
  std::vector<int> splitRows_;  // scalar rows of this solve whose position error is pushed
  std::vector<JointBlock> blocks_;
  JointSystem system_;
  bool factorised_ = false;      // system_ holds a factor for this solve's blocks
  bool stale_ = false;           // ... made in an earlier step
  std::vector<double> residual_;  // per unknown of the joint system, in its factor's order
  // The first velocity solve, made with the first push solve (see
  // solveGroupCacheFriendlySplitImpulseIterations): what its right-hand side was made from,
  // that side's largest entry and its answer, valid while velocityAnswered_ (the same step,
  // the same factor).
  std::vector<btScalar> velocityInputs_, inputs_;
  btScalar velocityError_ = 0;
  std::vector<double> velocityAnswer_;
  std::vector<JointLanes> lanes_;  // the two right-hand sides, then answers, of that walk
  bool velocityAnswered_ = false;
  std::vector<int> movingBodies_;   // solver bodies the blocks can move, in order
  std::vector<double> bodyChange_;  // per solver body, the velocity change of one solve
  int bulletRows_ = 0;           // joint rows of this solve left to Bullet's own sweep
  btScalar jointError_ = 0;      // largest joint row velocity error after the last iteration
  long long sweeps_ = 0, solves_ = 0;
};

}  // namespace tw
