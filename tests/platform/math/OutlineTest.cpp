#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Outline.h"

namespace tw {
namespace {

using Points = std::vector<Vec2>;

double TwiceArea(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

/// Strictly inside by the crossing rule (test points are kept off the edges).
bool Inside(const Points& outline, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    Vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

Points Reversed(Points p) {
  std::reverse(p.begin(), p.end());
  return p;
}

// Bank shapes a stage designer draws: an overhanging lip, a step up to a plateau, a ledge
// cut into the river side, a comb of several notches, and a convex table with a point on
// a straight edge.
struct Shape {
  std::string name;
  Points outline;
};
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"lip", {{-24, -12}, {-10, -12}, {-10, -3}, {-7, -1}, {-7, 0}, {-24, 0}}},
      {"plateau", {{1, -12}, {24, -12}, {24, 2}, {12, 2}, {12, 0}, {1, 0}}},
      {"ledge", {{-24, -12}, {-7, -12}, {-7, -4}, {-9, -4}, {-9, -2}, {-7, -2}, {-7, 0}, {-24, 0}}},
      {"comb", {{0, 0}, {10, 0}, {10, 5}, {8, 5}, {8, 1}, {6, 1}, {6, 5}, {4, 5}, {4, 1}, {2, 1}, {2, 5}, {0, 5}}},
      {"straight run", {{0, 0}, {5, 0}, {10, 0}, {10, 3}, {0, 3}}},
  };
  return shapes;
}

TEST(Outline, TrianglesFillConcaveOutlinesExactlyEitherWay) {
  for (const Shape& shape : Shapes())
    for (const Points& outline : {shape.outline, Reversed(shape.outline)}) {
      SCOPED_TRACE(shape.name + (outline == shape.outline ? "" : " reversed"));
      std::vector<int> t = Outline::Triangulate(outline);
      ASSERT_EQ(t.size() % 3, 0u);
      EXPECT_LE(t.size() / 3, outline.size() - 2);
      const double winding = Outline::SignedArea(outline) > 0 ? 1 : -1;
      double area = 0;
      for (size_t i = 0; i < t.size(); i += 3) {
        Vec2 a = outline[t[i]], b = outline[t[i + 1]], c = outline[t[i + 2]];
        double twice = TwiceArea(a, b, c) * winding;
        EXPECT_GT(twice, 0) << "triangle " << i / 3 << " turns the outline's way and has area";
        area += twice / 2;
        // Points well inside the triangle (its centre, and nearer each corner) are ground.
        Vec2 centre = (a + b + c) * (1.0f / 3);
        for (Vec2 p : {centre, centre + (a - centre) * 0.9f, centre + (b - centre) * 0.9f, centre + (c - centre) * 0.9f})
          EXPECT_TRUE(Inside(outline, p)) << "triangle " << i / 3 << " reaches outside at " << p.x << ", " << p.y;
      }
      EXPECT_NEAR(area, std::abs(Outline::SignedArea(outline)), 1e-3);
    }
}

TEST(Outline, FanFromTheFirstPointWouldPutTheStepInTheAir) {
  // What the banks were filled with before: the plateau's fan triangle from its first point
  // to the step's two corners reaches above the low ground, where there is only air.
  const Points& plateau = Shapes()[1].outline;
  Vec2 air{11, 0.5f};
  double s0 = TwiceArea(plateau[0], plateau[3], air), s1 = TwiceArea(plateau[3], plateau[4], air),
         s2 = TwiceArea(plateau[4], plateau[0], air);
  EXPECT_TRUE((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0)) << "in the fan's triangle";
  EXPECT_FALSE(Inside(plateau, air));
}

TEST(Outline, ConvexOutlinesKeepTheFanFromTheirFirstPoint) {
  // The shipped stages' banks are convex: their colliders must not change a single triangle.
  Points bank = {{-24, -12}, {-7, -12}, {-7, 1}, {-21, 1}, {-24, -0.5f}};
  for (const Points& outline : {bank, Reversed(bank)})
    EXPECT_EQ(Outline::Triangulate(outline), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST(Outline, CrossingIsFoundWhereEdgesMeet) {
  struct Case {
    const char* name;
    Points outline;
    bool crosses;
  };
  const std::vector<Case> cases = {
      {"bow tie", {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, true},
      {"figure of eight through one point", {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}, true},
      {"a corner touching another edge", {{0, 0}, {6, 0}, {6, 2}, {3, 0}, {0, 2}}, true},
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, false},
      {"point listed twice", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outline::CrossesItself(c.outline), c.crosses);
  }
  for (const Shape& shape : Shapes()) EXPECT_FALSE(Outline::CrossesItself(shape.outline)) << shape.name;
}

}  // namespace
}  // namespace tw
