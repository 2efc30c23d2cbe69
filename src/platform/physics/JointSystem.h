#pragma once
// The hard rows of every joint in one solve, taken together as one linear system and solved
// exactly by a sparse LDLᵀ factorisation. Sweeping joint by joint (Gauss-Seidel) converges
// with the square of a structure's length: a 40 m span needs hundreds of sweeps to pass a
// load from mid-span to the banks. The direct solve passes it in one.
//
// Unknowns are row impulses; the matrix is K = J M⁻¹ Jᵀ, the change of each row's velocity
// per unit impulse on every row. Two rows are coupled when their joints share a body that can
// move. A planar truss hinged about its plane's normal has redundant out-of-plane rows in
// every closed loop (and a player's truss may have redundant bars), which make K singular:
// a numerical floor on the diagonal keeps the factorisation definite, and the solve (see
// Solve) keeps it from answering rounding noise in those directions. Joints that give under
// load (PhysicsWorld::set_jointGive) add their elasticity S to the diagonal too.
#include <LinearMath/btScalar.h>

#include <memory>
#include <vector>

namespace tw {

/// Two numbers side by side, worked on lane by lane, each exactly as a double alone (IEEE
/// operations per lane): two right-hand sides of the joint system solved in one walk over
/// its factor.
using JointLanes = double __attribute__((vector_size(16)));

/// The hard rows of one joint. Velocities are taken as the 12 numbers (linear A, angular A,
/// linear B, angular B) of the two solver bodies.
struct JointBlock {
  static constexpr int kMax = 6;
  // A block is made afresh for every joint every step (JointSolver::MakeBlock), which fills
  // in the jacobian and response of the block's rows; nothing reads past them, so those
  // 1.2 kB are not cleared first.
  JointBlock() {}
  int rows = 0;
  int row[kMax] = {};  // the solver's pool rows, in order
  int bodyA = 0, bodyB = 0;
  bool movesA = false, movesB = false;  // an impulse on the rows changes that body's velocity
  // Velocity each row must reach, from the bodies' velocities at the start of the solve in
  // double precision: only then is it exactly a velocity the rows can produce (see
  // JointSolver::MakeBlock).
  double target[kMax] = {};
  btScalar pushTarget[kMax] = {};  // push velocity that removes the row's position error
  double softness[kMax] = {};      // the row's elasticity S: it gives way by S x its impulse (m/s per N s)
  double jacobian[kMax][12];  // row velocity = jacobian . body velocities
  double response[kMax][12];  // body velocity change per unit impulse on the row
};

/// K of a list of blocks, factorised; unknowns are numbered block after block, row by row.
class JointSystem {
 public:
  JointSystem();
  ~JointSystem();
  JointSystem(const JointSystem&) = delete;
  JointSystem& operator=(const JointSystem&) = delete;

  /// Numerical floor under the rows' elasticity S, as a share of the diagonal: keeps the
  /// factorisation of a singular K definite. Forces of rigid joints come out wrong by about
  /// this share over the structure's weakest stiffness: 1e-7 was 0.6 % of a 1.5 t load on a
  /// 40 m truss, 1e-9 is 0.02 % (docs/performance.md).
  static constexpr double kNumericalSoftness = 1e-9;

  /// Assembles K for the blocks and factorises it. The ordering and symbolic analysis of a
  /// block graph seen recently (same bodies, same rows) are reused. False: no usable factor.
  bool Factorise(const std::vector<JointBlock>& blocks);
  /// Takes up the factor last made for the same block graph, as it was. A structure that
  /// hardly moves keeps its matrix from step to step; a stale factor shows in the solve's
  /// residual, and the caller factorises afresh. False: none kept.
  bool Reuse(const std::vector<JointBlock>& blocks);
  int size() const;
  /// Each unknown's place in the current factor's fill-reducing order: Solve takes its
  /// right-hand side and gives its answer in that order.
  const std::vector<int>& order() const;
  /// Solves (K + S) x = rhs in place, with the current factor F = K + S + floor, for the
  /// part of rhs the rows can reach: x = F⁻¹ (K + S) F⁻¹ rhs. Plain F⁻¹ rhs would answer
  /// what redundant rows cannot all give with impulses of the order of 1/floor that cancel
  /// out: position errors around a closed loop that do not add up, and the float rounding
  /// of Bullet's rows, which leaves K's null space fuzzy by about 1e-7 of its scale. The two
  /// solves cost about as much as one factorisation of a small structure.
  void Solve(std::vector<double>& rhs) const;
  /// Two right-hand sides at once, one per lane, each answered bit for bit as Solve answers
  /// it alone.
  void Solve(std::vector<JointLanes>& rhs) const;

  long long factorisations() const { return factorisations_; }
  long long analyses() const { return analyses_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  long long factorisations_ = 0, analyses_ = 0;
};

}  // namespace tw
