/*
 * Checks two static grid functions against tables of cases, with no live stage: rounding a point
 * to the grid, and finding a beam's end from its start and the pointer. The second limits the
 * distance first and rounds afterwards, so an end may lie a little beyond the maximum. A pointer
 * that is not a finite number gives the start itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "construction/BridgeSetup.h"

namespace tw {
namespace {

struct SnapCase {
  Vec3 in;
  Vec3 out;
};

TEST(GridSnap, RoundsToNearestLineWithHalvesToEven) {
  const SnapCase cases[] = {
      {{2.5f, -0.5f, 7}, {2, 0, 0}},  {{3.5f, 1.49f, 0}, {4, 1, 0}}, {{-2.5f, 0.51f, 0}, {-2, 1, 0}},
      {{-3.5f, -1.5f, 0}, {-4, -2, 0}}, {{0.49f, 0.5f, -3}, {0, 0, 0}}, {{7.0f, -7.0f, 1}, {7, -7, 0}},
  };
  for (const auto& c : cases) {
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The z of the input is
    // dropped.
    Vec3 got = BridgeSetup::SnapToGrid(c.in);
    EXPECT_EQ(got, c.out) << c.in.x << "," << c.in.y;
  }
}

struct ClampCase {
  Vec3 pointer;
  Vec3 start;
  Vec3 expected;
  float expectedLength;
};

TEST(GridSnap, ClampsToMaximumLengthBeforeSnapping) {
  const ClampCase cases[] = {
      {{10, 0.4f, 0}, {0, 0, 0}, {4, 0, 0}, 4.0f},          // far along x: length 4
      {{30, 30, 0}, {0, 0, 0}, {3, 3, 0}, 4.2426f},          // diagonal: clamped to 2.83,2.83, snapped to 3,3
      {{0.2f, -0.3f, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f},        // on the start: the start's grid point
      {{4, 0, 0}, {0, 0, 0}, {4, 0, 0}, 4.0f},               // exactly the maximum: no clamping
      {{-2, 5, 0}, {-2, 1, 0}, {-2, 5, 0}, 4.0f},            // straight up from a node
      {{-20, 1, 0}, {-2, 1, 0}, {-6, 1, 0}, 4.0f},
  };
  for (const auto& c : cases) {
    Vec3 end = BridgeSetup::GetSnapPointFromPosition(c.pointer, c.start, 4);
    EXPECT_EQ(end, c.expected) << c.pointer.x << "," << c.pointer.y;
    // Measured to the rounded end, which is why 4.2426 is right for (3, 3) although the maximum is
    // 4.
    EXPECT_NEAR(Vec3::Distance(end, c.start), c.expectedLength, 1e-3f);
  }
}

// The square of 1e30 does not fit a float, whose largest value is about 3.4e38, so a length taken
// in float would be infinite and the direction lost.
TEST(GridSnap, AWildPointerStillGivesAGridPointWithinReach) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const ClampCase cases[] = {
      {{1e30f, 0, 0}, {-2, 1, 0}, {2, 1, 0}, 4.0f},      // far along x: the square overflows a float
      {{-1e30f, -1e30f, 0}, {0, 0, 0}, {-3, -3, 0}, 4.2426f},
      {{3e38f, 1, 0}, {0, 0, 0}, {4, 0, 0}, 4.0f},
      {{inf, 0, 0}, {-2, 1, 0}, {-2, 1, 0}, 0.0f},       // no move at all
      {{nan, 2, 0}, {-2, 1, 0}, {-2, 1, 0}, 0.0f},
      {{1, 2, nan}, {-2, 1, 0}, {-2, 1, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    Vec3 end = BridgeSetup::GetSnapPointFromPosition(c.pointer, c.start, 4);
    EXPECT_EQ(end, c.expected) << c.pointer.x << "," << c.pointer.y << "," << c.pointer.z;
    EXPECT_NEAR(Vec3::Distance(end, c.start), c.expectedLength, 1e-3f);
  }
}

}  // namespace
}  // namespace tw
