// The short soak: builds, runs and resets 1A–1C in one process and finds nothing left over.
// (`trusswork --headless --soak 1000` is the long one, see docs/reliability.md.)
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace tw {
namespace {

TEST(Soak, ThirtyCyclesLeaveNoObjectBodyJointOrMappingBehind) {
  auto r = test::RunTrusswork("--headless --soak 30");
  std::string line = test::PhaseLine(r.out, "soak");
  EXPECT_EQ(r.exitCode, 0) << line << "\n" << r.err;
  EXPECT_EQ(test::Field(line, "cycles"), 30);
  EXPECT_EQ(test::Field(line, "swaps"), 29);
  EXPECT_GE(test::Field(line, "fewest_beams"), 9) << "every cycle draws its whole bridge";
  for (const char* left : {"objects_left", "bodies_left", "joints_left"})
    EXPECT_EQ(test::Field(line, left), 0) << left << ": " << line;
  if (test::Field(line, "memory_checked") == 1) {  // not under AddressSanitizer, see Soak.cpp
    EXPECT_EQ(test::Field(line, "mappings_left"), 0) << line;
    EXPECT_LT(test::Field(line, "rss_growth"), 0.10) << line;
  }
}

}  // namespace
}  // namespace tw
