#pragma once
// Bullet's constraint solvers treat a joint as independent scalar rows, start every row from
// zero each step (only contacts are warm-started) and fold each joint's position error into
// its velocity target. A truss then has to rebuild its whole load path from nothing every
// step through rows that fight each other inside each joint, which is why it sags unless
// the iteration count is very high. This solver changes that for joints:
//  - the rows of a joint without limits, motors or springs are solved together, exactly, as
//    one small block (the joint's own effective-mass matrix, inverted once per step), so a
//    joint with a long lever arm is not a slow-converging chain of rows; rows the bodies'
//    locks make inert (the out-of-plane axes of plane-locked bodies) are left out;
//  - the position error of hard rows moves out of the velocity solve into a separate push
//    solve (what Bullet's split impulse does for contacts), which moves bodies back onto
//    their joints without giving them velocity;
//  - the velocity solve starts from each joint's row impulses of the last step. Without
//    the split this would carry the error correction over too and the structure would ring;
//  - the block sweeps are accelerated with conjugate directions, as Bullet's NNCG does for
//    rows, and stop once every joint row is within a velocity tolerance.
// Contacts, limit rows, motors and springs are left to Bullet's own rows.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <unordered_map>
#include <vector>

namespace tw {

/// A joint's solved row impulses from its last step.
struct JointRowImpulses {
  static constexpr int kMaxRows = 6;
  int rows = 0;
  btScalar impulse[kMaxRows] = {};
};

/// The hard rows of one joint, solved as one block. Velocities are taken as the 12 numbers
/// (linear A, angular A, linear B, angular B) of the two solver bodies.
struct JointBlock {
  static constexpr int kMax = JointRowImpulses::kMaxRows;
  int rows = 0;
  int row[kMax] = {};  // the pool rows solved, in order
  int bodyA = 0, bodyB = 0;
  btScalar target[kMax] = {};             // velocity each row must reach
  btScalar pushTarget[kMax] = {};         // push velocity that removes the row's position error
  btScalar jacobian[kMax][12] = {};       // row velocity = jacobian . body velocities
  btScalar response[kMax][12] = {};       // body velocity change per unit impulse on the row
  btScalar inverseMass[kMax][kMax] = {};  // (J M^-1 J^T)^-1
  btScalar step[kMax] = {};               // impulse change of the last velocity sweep
  btScalar direction[kMax] = {};          // conjugate direction across sweeps
  btScalar error = 0;                     // largest row velocity (or push velocity) error at its last solve
};

/// Bullet's sequential-impulse solver with joints solved as described at the top.
class JointSolver : public btSequentialImpulseConstraintSolver {
 public:
  /// Share of last step's joint impulses applied before iterating (1 = all of it).
  btScalar jointWarmStart = 1.0f;
  /// Gauss-Seidel sweeps of the joints' position solve per step.
  int jointPositionIterations = 4;
  /// Solve the hard rows of each joint as one block (off: Bullet's scalar rows).
  bool blockJoints = true;
  /// Iterations of a solve in which some joint is solved for the first time (a new
  /// structure, a rebuilt joint): warm starting is what lets the usual count suffice.
  int coldStartIterations = 300;
  /// Conjugate-gradient acceleration of the block sweeps (as Bullet's NNCG does for rows).
  bool conjugateBlocks = true;
  /// The velocity solve stops early once no joint row is off its target by more than this
  /// (m/s or rad/s) and Bullet's own rows have nothing left to do. 0: always iterate fully.
  btScalar velocityTolerance = 1e-4f;

  /// Drops what is kept for a constraint that leaves the world (its address may be reused).
  void Forget(const btTypedConstraint* c) { rows_.erase(c); }
  /// Velocity sweeps and solves so far (a solve is one island batch of one step).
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
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                                             btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;

 private:
  void SplitPositionError(btSolverConstraint& row, const btContactSolverInfo& info);
  /// Builds the block of a joint's rows; rows that cannot move either body (an axis the
  /// bodies' locks take away) are left out and marked in `inert`. False: no block.
  bool MakeBlock(int firstRow, int rows, JointBlock& block, bool* inert);
  void WarmStart(btSolverConstraint& row, btScalar impulse);
  btScalar SolveBlock(JointBlock& block, bool push);
  void SweepBlocks(int iteration);
  void ApplyExtra(JointBlock& block, const btScalar* impulse);
  void PushRow(btSolverConstraint& row);

  std::unordered_map<const btTypedConstraint*, JointRowImpulses> rows_;
  std::vector<int> splitRows_;  // scalar rows of this solve whose position error is pushed
  std::vector<JointBlock> blocks_;
  bool coldJoints_ = false;     // some joint of this solve starts from nothing
  int bulletRows_ = 0;          // joint rows of this solve left to Bullet's own sweep
  btScalar previousSweep_ = 0;  // squared impulse change of the sweep before
  btScalar sweepError_ = 0;     // largest row velocity error met by the last sweep
  long long sweeps_ = 0, solves_ = 0;
};

}  // namespace tw
