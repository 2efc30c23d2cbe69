#include "platform/physics/JointSolver.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr btScalar kUnbounded = 1e30f;
constexpr int kM = JointBlock::kMax;

btScalar RowVelocity(const btSolverConstraint& c, const btSolverBody& a, const btSolverBody& b) {
  return c.m_contactNormal1.dot(a.m_linearVelocity + a.m_externalForceImpulse) +
         c.m_relpos1CrossNormal.dot(a.m_angularVelocity + a.m_externalTorqueImpulse) +
         c.m_contactNormal2.dot(b.m_linearVelocity + b.m_externalForceImpulse) +
         c.m_relpos2CrossNormal.dot(b.m_angularVelocity + b.m_externalTorqueImpulse);
}

void Put(btScalar* out, const btVector3& v) { out[0] = v.x(), out[1] = v.y(), out[2] = v.z(); }

/// The row's jacobian and the bodies' velocity change per unit impulse on it (what Bullet's
/// own row update applies; a fixed body's inverse mass and inertia are zero).
void RowVectors(const btSolverConstraint& c, const btSolverBody& a, const btSolverBody& b, btScalar* jacobian, btScalar* response) {
  Put(jacobian, c.m_contactNormal1);
  Put(jacobian + 3, c.m_relpos1CrossNormal);
  Put(jacobian + 6, c.m_contactNormal2);
  Put(jacobian + 9, c.m_relpos2CrossNormal);
  Put(response, c.m_contactNormal1 * a.internalGetInvMass() * a.m_linearFactor);
  Put(response + 3, c.m_angularComponentA * a.m_angularFactor);
  Put(response + 6, c.m_contactNormal2 * b.internalGetInvMass() * b.m_linearFactor);
  Put(response + 9, c.m_angularComponentB * b.m_angularFactor);
  if (!a.m_originalBody) std::fill(response, response + 6, btScalar(0));
  if (!b.m_originalBody) std::fill(response + 6, response + 12, btScalar(0));
}

/// Inverts the symmetric positive definite n x n matrix k (row-major, stride kM) through
/// its Cholesky factor. False when it is singular or nearly so (a degenerate joint).
bool InvertSpd(const btScalar (*k)[kM], int n, btScalar (*out)[kM]) {
  double l[kM][kM] = {};
  double largest = 0;
  for (int i = 0; i < n; ++i) largest = std::fmax(largest, k[i][i]);
  if (!(largest > 0)) return false;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double s = k[i][j];
      for (int p = 0; p < j; ++p) s -= l[i][p] * l[j][p];
      if (i == j) {
        if (s <= largest * 1e-7) return false;
        l[i][i] = std::sqrt(s);
      } else {
        l[i][j] = s / l[j][j];
      }
    }
  // Columns of L^-1, then K^-1 = L^-T L^-1.
  double li[kM][kM] = {};
  for (int c = 0; c < n; ++c) {
    li[c][c] = 1 / l[c][c];
    for (int i = c + 1; i < n; ++i) {
      double s = 0;
      for (int p = c; p < i; ++p) s -= l[i][p] * li[p][c];
      li[i][c] = s / l[i][i];
    }
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int p = std::max(i, j); p < n; ++p) s += li[p][i] * li[p][j];
      out[i][j] = static_cast<btScalar>(s);
    }
  return true;
}

void ApplyRowImpulse(const btSolverConstraint& c, btSolverBody& a, btSolverBody& b, btScalar impulse, bool push) {
  if (push) {
    a.internalApplyPushImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, impulse);
    b.internalApplyPushImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, impulse);
  } else {
    a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, impulse);
    b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, impulse);
  }
}

/// A row the block solve may take: soft rows (springs) carry a force in their "error";
/// motors and limits are bounded.
bool IsHard(const btSolverConstraint& c) { return c.m_cfm == 0 && (c.m_lowerLimit < -kUnbounded || c.m_upperLimit > kUnbounded); }

/// The velocities (or push velocities) of the two bodies of a block, in place.
struct BodyVelocities {
  btVector3 &linearA, &angularA, &linearB, &angularB;

  /// Adds a velocity change given as 12 numbers (linear A, angular A, linear B, angular B).
  void Add(const btScalar* dv) {
    linearA += btVector3(dv[0], dv[1], dv[2]);
    angularA += btVector3(dv[3], dv[4], dv[5]);
    linearB += btVector3(dv[6], dv[7], dv[8]);
    angularB += btVector3(dv[9], dv[10], dv[11]);
  }
};

/// The velocity changes of the solve, or with `push` the push velocities.
BodyVelocities VelocitiesOf(btSolverBody& a, btSolverBody& b, bool push) {
  if (push) return {a.internalGetPushVelocity(), a.internalGetTurnVelocity(), b.internalGetPushVelocity(), b.internalGetTurnVelocity()};
  return {a.internalGetDeltaLinearVelocity(), a.internalGetDeltaAngularVelocity(), b.internalGetDeltaLinearVelocity(),
          b.internalGetDeltaAngularVelocity()};
}

/// One exact solve of a block's rows against the bodies' current velocities. `N` is the
/// row count when known at compile time, 0 for any.
template <int N>
btScalar SolveRows(JointBlock& blk, btSolverConstraint* pool, BodyVelocities& vel, bool push) {
  const int n = N > 0 ? N : blk.rows;
  btScalar v[12];
  Put(v, vel.linearA);
  Put(v + 3, vel.angularA);
  Put(v + 6, vel.linearB);
  Put(v + 9, vel.angularB);
  const btScalar* target = push ? blk.pushTarget : blk.target;
  btScalar error[kM];
  btScalar largest = 0;
  for (int i = 0; i < n; ++i) {
    btScalar s = target[i];
    for (int e = 0; e < 12; ++e) s -= blk.jacobian[i][e] * v[e];
    error[i] = s;
    largest = btMax(largest, btFabs(s));
  }
  blk.error = largest;
  // Impulses first, then the velocity change, then the stores: a store into the row pool
  // could alias the block's arrays and would keep the loops from being vectorised.
  btScalar delta[kM];
  btScalar residual = 0;
  for (int i = 0; i < n; ++i) {
    btScalar d = 0;
    for (int j = 0; j < n; ++j) d += blk.inverseMass[i][j] * error[j];
    delta[i] = d;
    residual += d * d;
  }
  btScalar dv[12] = {};
  for (int i = 0; i < n; ++i)
    for (int e = 0; e < 12; ++e) dv[e] += blk.response[i][e] * delta[i];
  for (int i = 0; i < n; ++i) {
    btSolverConstraint& row = pool[blk.row[i]];
    (push ? row.m_appliedPushImpulse : row.m_appliedImpulse) += delta[i];
    if (!push) blk.step[i] = delta[i];
  }
  vel.Add(dv);
  return residual;
}

}  // namespace

void JointSolver::SplitPositionError(btSolverConstraint& c, const btContactSolverInfo& info) {
  // Bullet set rhs = (position error + velocity error) / effective mass: keep the velocity
  // part and move the position part to the push solve.
  btSolverBody& a = this->m_tmpSolverBodyPool[c.m_solverBodyIdA];
  btSolverBody& b = this->m_tmpSolverBodyPool[c.m_solverBodyIdB];
  btScalar velocityImpulse = -RowVelocity(c, a, b) * info.m_damping * c.m_jacDiagABInv;
  c.m_rhsPenetration = c.m_rhs - velocityImpulse;
  c.m_rhs = velocityImpulse;
  c.m_appliedPushImpulse = 0;
}

bool JointSolver::MakeBlock(int firstRow, int n, JointBlock& block, bool* inert) {
  const btSolverConstraint* rows = &this->m_tmpSolverNonContactConstraintPool[firstRow];
  block.bodyA = rows[0].m_solverBodyIdA;
  block.bodyB = rows[0].m_solverBodyIdB;
  const btSolverBody& a = this->m_tmpSolverBodyPool[block.bodyA];
  const btSolverBody& b = this->m_tmpSolverBodyPool[block.bodyB];
  btScalar jacobian[kM][12], response[kM][12], diagonal[kM];
  btScalar largest = 0;
  for (int i = 0; i < n; ++i) {
    RowVectors(rows[i], a, b, jacobian[i], response[i]);
    diagonal[i] = 0;
    for (int e = 0; e < 12; ++e) diagonal[i] += jacobian[i][e] * response[i][e];
    largest = btMax(largest, diagonal[i]);
  }
  block.rows = 0;
  for (int i = 0; i < n; ++i) {
    inert[i] = !(diagonal[i] > largest * 1e-6f) || rows[i].m_jacDiagABInv == 0;
    if (inert[i]) continue;
    const int k = block.rows++;
    block.row[k] = firstRow + i;
    // rhs was scaled by the row's own effective mass; the block wants velocities.
    block.target[k] = rows[i].m_rhs / rows[i].m_jacDiagABInv;
    block.pushTarget[k] = rows[i].m_rhsPenetration / rows[i].m_jacDiagABInv;
    std::copy(jacobian[i], jacobian[i] + 12, block.jacobian[k]);
    std::copy(response[i], response[i] + 12, block.response[k]);
  }
  if (block.rows == 0) return false;
  btScalar k[kM][kM];
  for (int i = 0; i < block.rows; ++i)
    for (int j = 0; j <= i; ++j) {
      btScalar s = 0;
      for (int e = 0; e < 12; ++e) s += block.jacobian[i][e] * block.response[j][e];
      k[i][j] = k[j][i] = s;
    }
  return InvertSpd(k, block.rows, block.inverseMass);
}

void JointSolver::WarmStart(btSolverConstraint& c, btScalar impulse) {
  impulse = btMin(btMax(impulse, c.m_lowerLimit), c.m_upperLimit);
  c.m_appliedImpulse = impulse;
  ApplyRowImpulse(c, this->m_tmpSolverBodyPool[c.m_solverBodyIdA], this->m_tmpSolverBodyPool[c.m_solverBodyIdB], impulse, false);
}

void JointSolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
  splitRows_.clear();
  blocks_.clear();
  coldJoints_ = false;
  bulletRows_ = 0;
  // Rows are laid out constraint after constraint in the order given.
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int n = this->m_tmpConstraintSizesPool[i].m_numConstraintRows;
    if (n == 0) continue;
    btSolverConstraint* rows = &this->m_tmpSolverNonContactConstraintPool[row];
    bool allHard = n <= kM;
    for (int r = 0; r < n; ++r) {
      if (info.m_splitImpulse && IsHard(rows[r])) SplitPositionError(rows[r], info);
      allHard = allHard && IsHard(rows[r]);
    }
    JointBlock block;
    bool inert[kM] = {};
    bool blocked = blockJoints && info.m_splitImpulse && allHard && MakeBlock(row, n, block, inert);
    if (blocked) {
      blocks_.push_back(block);
      for (int r = 0; r < n; ++r) rows[r].m_overrideNumSolverIterations = 0;  // Bullet's loop skips them
    } else {
      bulletRows_ += n;
      if (info.m_splitImpulse)
        for (int r = 0; r < n; ++r)
          if (IsHard(rows[r])) splitRows_.push_back(row + r);
    }
    auto kept = rows_.find(constraints[i]);
    // A row count that changed (a limit that came on or off) means rows that no longer match.
    if (jointWarmStart > 0 && kept != rows_.end() && kept->second.rows == n)
      for (int r = 0; r < n; ++r)
        if (!(blocked && inert[r])) WarmStart(rows[r], kept->second.impulse[r] * jointWarmStart);
    // Only a joint never solved before counts as cold: one whose limit row comes and goes
    // would otherwise make every other step a long one.
    if (kept == rows_.end()) coldJoints_ = true;
    row += n;
  }
}

btScalar JointSolver::SolveBlock(JointBlock& blk, bool push) {
  btSolverConstraint* pool = &this->m_tmpSolverNonContactConstraintPool[0];
  BodyVelocities v = VelocitiesOf(this->m_tmpSolverBodyPool[blk.bodyA], this->m_tmpSolverBodyPool[blk.bodyB], push);
  // Hinges (5 rows) and welds (6 rows) get loops the compiler can unroll.
  switch (blk.rows) {
    case 5:
      return SolveRows<5>(blk, pool, v, push);
    case 6:
      return SolveRows<6>(blk, pool, v, push);
    default:
      return SolveRows<0>(blk, pool, v, push);
  }
}

void JointSolver::ApplyExtra(JointBlock& blk, const btScalar* impulse) {
  btSolverConstraint* pool = &this->m_tmpSolverNonContactConstraintPool[0];
  btScalar dv[12] = {};
  for (int i = 0; i < blk.rows; ++i)
    for (int e = 0; e < 12; ++e) dv[e] += blk.response[i][e] * impulse[i];
  for (int i = 0; i < blk.rows; ++i) pool[blk.row[i]].m_appliedImpulse += impulse[i];
  VelocitiesOf(this->m_tmpSolverBodyPool[blk.bodyA], this->m_tmpSolverBodyPool[blk.bodyB], false).Add(dv);
}

void JointSolver::SweepBlocks(int iteration) {
  ++sweeps_;
  if (iteration == 0) ++solves_;
  btScalar sweep = 0;
  sweepError_ = 0;
  for (JointBlock& blk : blocks_) {
    sweep += SolveBlock(blk, false);
    sweepError_ = btMax(sweepError_, blk.error);
  }
  if (conjugateBlocks) {
    // Non-smooth conjugate gradient over Gauss-Seidel sweeps: keep going in the direction
    // of the last sweeps while their changes shrink; start over when they grow.
    btScalar beta = iteration > 0 && previousSweep_ > 0 ? sweep / previousSweep_ : 2;
    for (JointBlock& blk : blocks_) {
      if (beta > 1) {
        std::copy(blk.step, blk.step + blk.rows, blk.direction);
        continue;
      }
      btScalar extra[kM];
      for (int i = 0; i < blk.rows; ++i) extra[i] = beta * blk.direction[i];
      ApplyExtra(blk, extra);
      for (int i = 0; i < blk.rows; ++i) blk.direction[i] = extra[i] + blk.step[i];
    }
  }
  previousSweep_ = sweep;
}

btScalar JointSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                           int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                           const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  if (iteration < info.m_numIterations) SweepBlocks(iteration);
  // With every joint in blocks and no contacts, Bullet's sweep would only skip rows.
  const bool bulletHasWork = bulletRows_ > 0 || this->m_tmpSolverContactConstraintPool.size() > 0 ||
                             this->m_tmpSolverContactFrictionConstraintPool.size() > 0 ||
                             this->m_tmpSolverContactRollingFrictionConstraintPool.size() > 0;
  btScalar rest = bulletHasWork ? btSequentialImpulseConstraintSolver::solveSingleIteration(
                                      iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer)
                                : 0;
  // Bullet ends the loop once the returned residual reaches its threshold (0 unless set).
  if (velocityTolerance > 0 && sweepError_ < velocityTolerance) return rest;
  return rest + previousSweep_ + 1;
}

btScalar JointSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  if (!coldJoints_ || coldStartIterations <= info.m_numIterations)
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(bodies, numBodies, manifolds, numManifolds, constraints,
                                                                                  numConstraints, info, debugDrawer);
  btContactSolverInfo cold = info;
  cold.m_numIterations = coldStartIterations;
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(bodies, numBodies, manifolds, numManifolds, constraints,
                                                                                numConstraints, cold, debugDrawer);
}

void JointSolver::PushRow(btSolverConstraint& c) {
  btSolverBody& a = this->m_tmpSolverBodyPool[c.m_solverBodyIdA];
  btSolverBody& b = this->m_tmpSolverBodyPool[c.m_solverBodyIdB];
  btScalar delta = c.m_rhsPenetration;
  delta -=
      (c.m_contactNormal1.dot(a.internalGetPushVelocity()) + c.m_relpos1CrossNormal.dot(a.internalGetTurnVelocity())) * c.m_jacDiagABInv;
  delta -=
      (c.m_contactNormal2.dot(b.internalGetPushVelocity()) + c.m_relpos2CrossNormal.dot(b.internalGetTurnVelocity())) * c.m_jacDiagABInv;
  btScalar sum = btMin(btMax(c.m_appliedPushImpulse + delta, c.m_lowerLimit), c.m_upperLimit);
  delta = sum - c.m_appliedPushImpulse;
  c.m_appliedPushImpulse = sum;
  ApplyRowImpulse(c, a, b, delta, true);
}

void JointSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                                                int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                                                const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySplitImpulseIterations(bodies, numBodies, manifolds, numManifolds,
                                                                                     constraints, numConstraints, info, debugDrawer);
  if (!info.m_splitImpulse) return;
  for (int it = 0; it < jointPositionIterations; ++it) {
    btScalar largest = 0;
    for (JointBlock& blk : blocks_) {
      SolveBlock(blk, true);
      largest = btMax(largest, blk.error);
    }
    for (int row : splitRows_) PushRow(this->m_tmpSolverNonContactConstraintPool[row]);
    // Joints already on their pins (a structure at rest) need no further sweeps.
    if (splitRows_.empty() && largest < velocityTolerance) break;
  }
}

btScalar JointSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
  // Rows of one constraint are contiguous and each points back at its constraint.
  const int total = this->m_tmpSolverNonContactConstraintPool.size();
  for (int row = 0; row < total;) {
    const btSolverConstraint& first = this->m_tmpSolverNonContactConstraintPool[row];
    const auto* owner = static_cast<const btTypedConstraint*>(first.m_originalContactPoint);
    int n = 0;
    while (row + n < total && this->m_tmpSolverNonContactConstraintPool[row + n].m_originalContactPoint == owner) ++n;
    JointRowImpulses& kept = rows_[owner];
    kept.rows = n <= JointRowImpulses::kMaxRows ? n : 0;
    for (int r = 0; r < kept.rows; ++r) kept.impulse[r] = this->m_tmpSolverNonContactConstraintPool[row + r].m_appliedImpulse;
    row += n;
  }
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace tw
