#include "platform/physics/JointSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace tw {
namespace {

constexpr btScalar kUnbounded = 1e30f;
constexpr int kM = JointBlock::kMax;

bool AnyNonZero(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i] != 0) return true;
  return false;
}

btScalar RowVelocity(const btSolverConstraint& c, const btSolverBody& a, const btSolverBody& b) {
  return c.m_contactNormal1.dot(a.m_linearVelocity + a.m_externalForceImpulse) +
         c.m_relpos1CrossNormal.dot(a.m_angularVelocity + a.m_externalTorqueImpulse) +
         c.m_contactNormal2.dot(b.m_linearVelocity + b.m_externalForceImpulse) +
         c.m_relpos2CrossNormal.dot(b.m_angularVelocity + b.m_externalTorqueImpulse);
}

void Put(double* out, const btVector3& v) { out[0] = v.x(), out[1] = v.y(), out[2] = v.z(); }

/// What one solver body brings to every row of a block, worked out once per block: its
/// velocity at the start of the solve and the terms of its response W = F M^-1 F (F the
/// body's locks) in double, so that J W Jᵀ is symmetric and positive semidefinite to double
/// precision. (Bullet's own float responses are not, by about 1e-7 of the diagonal, which
/// is more than the joint system's compliance.) A fixed body has no response.
struct BodyTerms {
  double velocity[6];    // linear, angular, each with the step's external impulse
  bool fixed = true;
  double linear[3];      // inverse mass x linear lock, per axis
  double angular[3];     // the angular lock
  double inertia[3][3];  // the inverse inertia in world axes
};

BodyTerms TermsOf(const btSolverBody& body) {
  BodyTerms t;
  Put(t.velocity, body.m_linearVelocity + body.m_externalForceImpulse);
  Put(t.velocity + 3, body.m_angularVelocity + body.m_externalTorqueImpulse);
  if (!body.m_originalBody) return t;
  t.fixed = false;
  const btVector3 invMass = body.internalGetInvMass();
  const btMatrix3x3& inertia = body.m_originalBody->getInvInertiaTensorWorld();
  for (int k = 0; k < 3; ++k) {
    t.linear[k] = static_cast<double>(invMass[k]) * body.m_linearFactor[k];
    t.angular[k] = body.m_angularFactor[k];
    for (int c = 0; c < 3; ++c) t.inertia[k][c] = inertia[k][c];
  }
  return t;
}

/// One body's velocity change per unit impulse along a row whose jacobian on that body is
/// `jacobian` (linear, angular): W J.
void BodyResponse(const BodyTerms& body, const double* __restrict jacobian, double* __restrict response) {
  if (body.fixed) {
    std::fill(response, response + 6, 0.0);
    return;
  }
  for (int k = 0; k < 3; ++k) response[k] = body.linear[k] * jacobian[k];
  double locked[3];
  for (int k = 0; k < 3; ++k) locked[k] = body.angular[k] * jacobian[3 + k];
  for (int r = 0; r < 3; ++r) {
    double s = 0;
    for (int k = 0; k < 3; ++k) s += body.inertia[r][k] * locked[k];
    response[3 + r] = body.angular[r] * s;
  }
}

/// The row's jacobian (linear A, angular A, linear B, angular B) and the bodies' velocity
/// change per unit impulse on it.
void RowVectors(const btSolverConstraint& c, const BodyTerms& a, const BodyTerms& b, double* jacobian, double* response) {
  Put(jacobian, c.m_contactNormal1);
  Put(jacobian + 3, c.m_relpos1CrossNormal);
  Put(jacobian + 6, c.m_contactNormal2);
  Put(jacobian + 9, c.m_relpos2CrossNormal);
  BodyResponse(a, jacobian, response);
  BodyResponse(b, jacobian + 6, response + 6);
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

/// A solver body's velocity change of the solve, or with `push` its push velocity, in place.
struct Velocity {
  btVector3 &linear, &angular;
};

Velocity VelocityOf(btSolverBody& b, bool push) {
  if (push) return {b.internalGetPushVelocity(), b.internalGetTurnVelocity()};
  return {b.internalGetDeltaLinearVelocity(), b.internalGetDeltaAngularVelocity()};
}

/// The 12 velocities a block's rows see (linear A, angular A, linear B, angular B): the
/// solve's velocity changes, or with `push` the push velocities; in two lanes, the push
/// velocities in the first and the velocity changes in the second.
void BlockVelocities(btSolverBody& a, btSolverBody& b, bool push, double* v) {
  const Velocity va = VelocityOf(a, push), vb = VelocityOf(b, push);
  Put(v, va.linear);
  Put(v + 3, va.angular);
  Put(v + 6, vb.linear);
  Put(v + 9, vb.angular);
}

void BlockVelocities(btSolverBody& a, btSolverBody& b, bool, JointLanes* v) {
  double push[12], change[12];
  BlockVelocities(a, b, true, push);
  BlockVelocities(a, b, false, change);
  for (int k = 0; k < 12; ++k) v[k] = JointLanes{push[k], change[k]};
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

void JointSolver::SetGive(const btTypedConstraint* c, btScalar perNewton, btScalar perNewtonMetre) {
  if (perNewton > 0 || perNewtonMetre > 0)
    give_[c] = {perNewton, perNewtonMetre};
  else
    give_.erase(c);
}

bool JointSolver::MakeBlock(int firstRow, int n, const btContactSolverInfo& info, const Give& give, JointBlock& block, bool* inert) {
  const btSolverConstraint* rows = &this->m_tmpSolverNonContactConstraintPool[firstRow];
  block.bodyA = rows[0].m_solverBodyIdA;
  block.bodyB = rows[0].m_solverBodyIdB;
  const BodyTerms a = TermsOf(this->m_tmpSolverBodyPool[block.bodyA]);
  const BodyTerms b = TermsOf(this->m_tmpSolverBodyPool[block.bodyB]);
  // Every row is made in the block's slot of the same number; the rows left out are closed
  // up below.
  double diagonal[kM];
  double largest = 0;
  for (int i = 0; i < n; ++i) {
    RowVectors(rows[i], a, b, block.jacobian[i], block.response[i]);
    diagonal[i] = 0;
    for (int e = 0; e < 12; ++e) diagonal[i] += block.jacobian[i][e] * block.response[i][e];
    largest = std::max(largest, diagonal[i]);
  }
  block.rows = 0;
  for (int i = 0; i < n; ++i) {
    inert[i] = !(diagonal[i] > largest * 1e-6) || rows[i].m_jacDiagABInv == 0;
    if (inert[i]) continue;
    const int k = block.rows++;
    if (k != i) {
      std::copy(block.jacobian[i], block.jacobian[i] + 12, block.jacobian[k]);
      std::copy(block.response[i], block.response[i] + 12, block.response[k]);
    }
    const double* jacobian = block.jacobian[k];
    block.row[k] = firstRow + i;
    // Bullet's target, -damping x the row's velocity at the start, recomputed in double:
    // Bullet's float rounding leaves it slightly off what the rows can reach, and in a
    // structure with redundant rows the exact solve turns that into large forces that pull
    // against each other.
    double start = 0;
    for (int e = 0; e < 6; ++e) start += jacobian[e] * a.velocity[e];
    for (int e = 0; e < 6; ++e) start += jacobian[6 + e] * b.velocity[e];
    block.target[k] = -static_cast<double>(info.m_damping) * start;
    // A row that gives d per unit load: a velocity error of S x impulse each step, held by
    // the push solve (erp of the error a step) at a stretch in proportion to d x load.
    const bool linear = AnyNonZero(jacobian, 3) || AnyNonZero(jacobian + 6, 3);
    const double perLoad = linear ? give.perNewton : give.perNewtonMetre;
    block.softness[k] = perLoad * info.m_erp2 / (static_cast<double>(info.m_timeStep) * info.m_timeStep);
    // rhs was scaled by the row's own effective mass; the block wants velocities.
    block.pushTarget[k] = rows[i].m_rhsPenetration / rows[i].m_jacDiagABInv;
  }
  // A fixed body's responses are all zero.
  block.movesA = block.movesB = false;
  for (int k = 0; k < block.rows; ++k) {
    block.movesA = block.movesA || (!a.fixed && AnyNonZero(block.response[k], 6));
    block.movesB = block.movesB || (!b.fixed && AnyNonZero(block.response[k] + 6, 6));
  }
  return block.rows > 0;
}

void JointSolver::WarmStart(btSolverConstraint& c, btScalar impulse) {
  impulse = btMin(btMax(impulse, c.m_lowerLimit), c.m_upperLimit);
  c.m_appliedImpulse = impulse;
  ApplyRowImpulse(c, this->m_tmpSolverBodyPool[c.m_solverBodyIdA], this->m_tmpSolverBodyPool[c.m_solverBodyIdB], impulse, false);
}

const JointSolver::Give& JointSolver::GiveOf(const btTypedConstraint* c) const {
  static const Give kRigid;
  auto found = give_.find(c);
  return found == give_.end() ? kRigid : found->second;
}

void JointSolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
  splitRows_.clear();
  blocks_.clear();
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
    bool inert[kM] = {};
    bool blocked = blockJoints && info.m_splitImpulse && allHard;
    if (blocked) {
      // Made in place: a block is over a kilobyte.
      blocked = MakeBlock(row, n, info, GiveOf(constraints[i]), blocks_.emplace_back(), inert);
      if (!blocked) blocks_.pop_back();
    }
    if (blocked) {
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
    row += n;
  }
  movingBodies_.clear();
  for (const JointBlock& blk : blocks_) {
    if (blk.movesA) movingBodies_.push_back(blk.bodyA);
    if (blk.movesB) movingBodies_.push_back(blk.bodyB);
  }
  std::sort(movingBodies_.begin(), movingBodies_.end());
  movingBodies_.erase(std::unique(movingBodies_.begin(), movingBodies_.end()), movingBodies_.end());
  velocityAnswered_ = false;
  // A structure that hardly moved since the last step still fits the factor made then;
  // the first solve's residual shows when it does not (see solveSingleIteration).
  stale_ = reuseFactor && !blocks_.empty() && system_.Reuse(blocks_);
  factorised_ = stale_ || (!blocks_.empty() && system_.Factorise(blocks_));
  if (!blocks_.empty() && !factorised_) UnblockAll(info);
}

void JointSolver::UnblockAll(const btContactSolverInfo& info) {
  for (const JointBlock& blk : blocks_)
    for (int i = 0; i < blk.rows; ++i) {
      this->m_tmpSolverNonContactConstraintPool[blk.row[i]].m_overrideNumSolverIterations = info.m_numIterations;
      if (info.m_splitImpulse) splitRows_.push_back(blk.row[i]);
      ++bulletRows_;
    }
  blocks_.clear();
}

template <typename Lane>
btScalar JointSolver::Residual(bool push, std::vector<Lane>& residual) {
  constexpr bool kBoth = std::is_same_v<Lane, JointLanes>;  // push first, velocity second
  const btSolverConstraint* pool = &this->m_tmpSolverNonContactConstraintPool[0];
  residual.resize(static_cast<size_t>(system_.size()));
  const int* order = system_.order().data();
  btScalar largest = 0;
  int unknown = 0;
  for (JointBlock& blk : blocks_) {
    Lane v[12];
    BlockVelocities(this->m_tmpSolverBodyPool[blk.bodyA], this->m_tmpSolverBodyPool[blk.bodyB], push, v);
    for (int i = 0; i < blk.rows; ++i, ++unknown) {
      Lane e;
      if constexpr (kBoth)
        e = Lane{static_cast<double>(blk.pushTarget[i]), blk.target[i]};
      else
        e = push ? static_cast<double>(blk.pushTarget[i]) : blk.target[i];
      for (int k = 0; k < 12; ++k) e -= blk.jacobian[i][k] * v[k];
      const btSolverConstraint& row = pool[blk.row[i]];
      // The rows' own give, not the factor's: a factor kept from another step (or batch) with
      // other give then shows as a residual and is made afresh.
      if constexpr (kBoth)
        e -= blk.softness[i] * Lane{row.m_appliedPushImpulse, row.m_appliedImpulse};
      else
        e -= blk.softness[i] * (push ? row.m_appliedPushImpulse : row.m_appliedImpulse);
      residual[static_cast<size_t>(order[unknown])] = e;
      if constexpr (kBoth)
        largest = btMax(largest, static_cast<btScalar>(std::fabs(e[1])));
      else
        largest = btMax(largest, static_cast<btScalar>(std::fabs(e)));
    }
  }
  return largest;
}

void JointSolver::VelocityInputs(std::vector<btScalar>& inputs) {
  const btSolverConstraint* pool = &this->m_tmpSolverNonContactConstraintPool[0];
  inputs.resize(blocks_.size() * 12 + static_cast<size_t>(system_.size()));
  btScalar* to = inputs.data();
  for (const JointBlock& blk : blocks_) {
    for (int body : {blk.bodyA, blk.bodyB}) {
      const btSolverBody& b = this->m_tmpSolverBodyPool[body];
      for (int k = 0; k < 3; ++k) *to++ = b.m_deltaLinearVelocity[k];
      for (int k = 0; k < 3; ++k) *to++ = b.m_deltaAngularVelocity[k];
    }
    for (int i = 0; i < blk.rows; ++i) *to++ = pool[blk.row[i]].m_appliedImpulse;
  }
}

void JointSolver::SolveJoints(bool push) {
  system_.Solve(residual_);
  ApplyJoints(push);
}

void JointSolver::ApplyJoints(bool push) {
  // Velocity changes are summed per body in double before they reach Bullet's float
  // velocities: the impulses of redundant rows may be large and cancel out at a body.
  bodyChange_.resize(static_cast<size_t>(this->m_tmpSolverBodyPool.size()) * 6);
  for (int body : movingBodies_) std::fill_n(&bodyChange_[static_cast<size_t>(body) * 6], 6, 0.0);
  btSolverConstraint* pool = &this->m_tmpSolverNonContactConstraintPool[0];
  const int* order = system_.order().data();
  int unknown = 0;
  for (JointBlock& blk : blocks_) {
    double* da = &bodyChange_[static_cast<size_t>(blk.bodyA) * 6];
    double* db = &bodyChange_[static_cast<size_t>(blk.bodyB) * 6];
    // A block's rows are summed into its two bodies' totals held here, then put back: the
    // same additions in the same order as straight into the totals. (A joint of a body to
    // itself sums both sides into one, as it would there.)
    double a[6], b[6];
    double* sumB = blk.bodyA == blk.bodyB ? a : b;
    std::copy(da, da + 6, a);
    std::copy(db, db + 6, b);
    for (int i = 0; i < blk.rows; ++i, ++unknown) {
      const double impulse = residual_[static_cast<size_t>(order[unknown])];
      for (int k = 0; k < 6; ++k) a[k] += blk.response[i][k] * impulse;
      for (int k = 0; k < 6; ++k) sumB[k] += blk.response[i][k + 6] * impulse;
      btSolverConstraint& row = pool[blk.row[i]];
      (push ? row.m_appliedPushImpulse : row.m_appliedImpulse) += static_cast<btScalar>(impulse);
    }
    std::copy(a, a + 6, da);
    if (sumB == b) std::copy(b, b + 6, db);
  }
  for (int body : movingBodies_) {
    const double* d = &bodyChange_[static_cast<size_t>(body) * 6];
    Velocity v = VelocityOf(this->m_tmpSolverBodyPool[body], push);
    v.linear += btVector3(static_cast<btScalar>(d[0]), static_cast<btScalar>(d[1]), static_cast<btScalar>(d[2]));
    v.angular += btVector3(static_cast<btScalar>(d[3]), static_cast<btScalar>(d[4]), static_cast<btScalar>(d[5]));
  }
}

btScalar JointSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                           int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                           const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  ++sweeps_;
  if (iteration == 0) ++solves_;
  // Solved with the push solve (see solveGroupCacheFriendlySplitImpulseIterations) if what
  // the residual is made from is still the same, bit for bit: then so is the residual.
  bool answered = false;
  if (factorised_ && iteration == 0 && velocityAnswered_) {
    VelocityInputs(inputs_);
    answered = inputs_.size() == velocityInputs_.size() &&
               std::memcmp(inputs_.data(), velocityInputs_.data(), inputs_.size() * sizeof(btScalar)) == 0;
  }
  velocityAnswered_ = false;
  // Contacts' warm start ran after the joints' rows were made: measure the joints afresh.
  if (answered)
    jointError_ = velocityError_;
  else if (factorised_ && iteration == 0)
    jointError_ = Residual(false, residual_);
  const btScalar before = jointError_;
  if (answered) {
    residual_.swap(velocityAnswer_);
    ApplyJoints(false);
  } else if (factorised_ && iteration < info.m_numIterations) {
    SolveJoints(false);
  }
  // With every joint in blocks and no contacts, Bullet's sweep would only skip rows.
  const bool bulletHasWork = bulletRows_ > 0 || this->m_tmpSolverContactConstraintPool.size() > 0 ||
                             this->m_tmpSolverContactFrictionConstraintPool.size() > 0 ||
                             this->m_tmpSolverContactRollingFrictionConstraintPool.size() > 0;
  btScalar rest = bulletHasWork ? btSequentialImpulseConstraintSolver::solveSingleIteration(
                                      iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer)
                                : 0;
  // What Bullet's rows changed, the joints still have to answer: that is the next solve's
  // right-hand side. Bullet ends the loop once the returned residual reaches its threshold
  // (0 unless set).
  jointError_ = factorised_ ? Residual(false, residual_) : 0;
  // A kept factor that still cut the error well is kept for the next iteration: a structure
  // that moved a little since it was made needs one or two more solves with it, which cost
  // far less than a factorisation (ends as before: every row within the tolerance).
  const bool closingIn = velocityTolerance > 0 && jointError_ <= before * staleRefine;
  if (stale_ && jointError_ >= velocityTolerance && !closingIn) {
    // The kept factor no longer fits the structure: make it afresh for the rest.
    stale_ = false;
    factorised_ = system_.Factorise(blocks_);
    if (!factorised_) UnblockAll(info);
    jointError_ = factorised_ ? Residual(false, residual_) : 0;
  }
  if (velocityTolerance > 0 && jointError_ < velocityTolerance) return rest;
  return rest + jointError_ + 1;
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
    if (factorised_) {
      if (it == 0 && info.m_numIterations > 0) {
        // Bullet solves positions before velocities. Nothing here moves the velocities the
        // first velocity solve starts from (only push velocities change), so its
        // right-hand side is known now: both solves take one walk over the factor, and the
        // velocity solve takes its answer if what its right-hand side is made from is then
        // the same, bit for bit.
        velocityError_ = Residual(true, lanes_);
        VelocityInputs(velocityInputs_);
        const size_t n = lanes_.size();
        system_.Solve(lanes_);
        residual_.resize(n);
        velocityAnswer_.resize(n);
        for (size_t i = 0; i < n; ++i) residual_[i] = lanes_[i][0], velocityAnswer_[i] = lanes_[i][1];
        velocityAnswered_ = true;
        ApplyJoints(true);
      } else {
        Residual(true, residual_);
        SolveJoints(true);
      }
    }
    for (int row : splitRows_) PushRow(this->m_tmpSolverNonContactConstraintPool[row]);
    // The blocks alone are solved exactly by one push solve.
    if (splitRows_.empty()) break;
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
