// The joint system solves two right-hand sides in one walk over its factor (a step's push
// solve and its first velocity solve): each answer must be bit for bit the answer of its own
// solve, whatever the structure's shape and however many of the entries are zero (a zero
// skips its column, and -0 must stay -0).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/JointSystem.h"

namespace tw {
namespace {

/// Numbers in [-1, 1) from a fixed seed, so every run builds the same structures.
struct Numbers {
  unsigned state = 12345;
  double Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xffff) / 32768.0 - 1.0;
  }
};

/// A block of `rows` rows between two bodies; body 0 is fixed. Responses are the jacobian
/// over a per-body mass, so K is symmetric and positive semidefinite as in a real step.
JointBlock Block(int a, int b, int rows, Numbers& numbers) {
  JointBlock block;
  block.rows = rows;
  block.bodyA = a;
  block.bodyB = b;
  block.movesA = a != 0;
  block.movesB = b != 0;
  for (int i = 0; i < rows; ++i)
    for (int e = 0; e < 12; ++e) {
      const int body = e < 6 ? a : b;
      block.jacobian[i][e] = numbers.Next();
      block.response[i][e] = body == 0 ? 0.0 : block.jacobian[i][e] / (1.0 + body % 3);
    }
  return block;
}

/// Blocks between consecutive bodies: an open chain, or closed into a loop (redundant rows).
std::vector<JointBlock> Chain(int bodies, int rows, bool closed) {
  Numbers numbers;
  std::vector<JointBlock> blocks;
  for (int i = 0; i + 1 < bodies; ++i) blocks.push_back(Block(i, i + 1, rows, numbers));
  if (closed) blocks.push_back(Block(1, bodies - 1, rows, numbers));
  return blocks;
}

/// One body every block shares, each block's other end its own.
std::vector<JointBlock> Star(int arms, int rows) {
  Numbers numbers;
  std::vector<JointBlock> blocks;
  for (int i = 0; i < arms; ++i) blocks.push_back(Block(1, i + 2, rows, numbers));
  blocks.push_back(Block(0, 1, rows, numbers));
  return blocks;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(JointSystem, TwoRightHandSidesTogetherAnswerAsEachAlone) {
  struct Structure {
    const char* name;
    std::vector<JointBlock> blocks;
  };
  const Structure structures[] = {
      {"chain of five-row joints", Chain(9, 5, false)},
      {"closed loop", Chain(7, 5, true)},
      {"star", Star(6, 3)},
      {"two-row chain", Chain(12, 2, false)},
  };
  // Right-hand sides: every entry set, zeros (+0 and -0) in one lane only, one lane all -0
  // (a structure at rest: its -0 must come out as it would alone).
  enum class Zeros { kNone, kSomeInFirst, kSomeInSecond, kSecondAllMinusZero };
  for (const Structure& s : structures)
    for (Zeros zeros : {Zeros::kNone, Zeros::kSomeInFirst, Zeros::kSomeInSecond, Zeros::kSecondAllMinusZero}) {
      SCOPED_TRACE(testing::Message() << s.name << ", zeros case " << static_cast<int>(zeros));
      JointSystem system;
      ASSERT_TRUE(system.Factorise(s.blocks));
      const size_t n = static_cast<size_t>(system.size());
      Numbers numbers;
      std::vector<double> first(n), second(n);
      for (size_t i = 0; i < n; ++i) {
        first[i] = numbers.Next();
        second[i] = numbers.Next();
        const double zero = i % 2 ? -0.0 : 0.0;
        if (zeros == Zeros::kSomeInFirst && i % 3 == 0) first[i] = zero;
        if (zeros == Zeros::kSomeInSecond && i % 3 == 1) second[i] = zero;
        if (zeros == Zeros::kSecondAllMinusZero) second[i] = -0.0;
      }
      const std::vector<double> rhs = first;
      std::vector<double> firstAlone = first, secondAlone = second;
      system.Solve(firstAlone);
      system.Solve(secondAlone);
      std::vector<JointLanes> both(n);
      for (size_t i = 0; i < n; ++i) both[i] = JointLanes{first[i], second[i]};
      system.Solve(both);
      for (size_t i = 0; i < n; ++i) first[i] = both[i][0], second[i] = both[i][1];
      EXPECT_TRUE(SameBits(first, firstAlone));
      EXPECT_TRUE(SameBits(second, secondAlone));
      // The kept factor taken up again (the next step's start) answers the same.
      ASSERT_TRUE(system.Reuse(s.blocks));
      std::vector<double> again = rhs;
      system.Solve(again);
      EXPECT_TRUE(SameBits(again, firstAlone));
    }
}

}  // namespace
}  // namespace tw
