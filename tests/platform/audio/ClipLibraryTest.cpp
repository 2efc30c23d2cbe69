#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/ClipLibrary.h"

namespace tw {
namespace {

struct ClipCase {
  const char* name;
  float minSeconds, maxSeconds;
  float minPeak, maxPeak;
  bool loops;
};

class SynthClips : public ::testing::TestWithParam<ClipCase> {};

float Rms(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
  return static_cast<float>(std::sqrt(sum / double(to - from)));
}

TEST_P(SynthClips, ShortCleanAndLoopableWhereNeeded) {
  const ClipCase& c = GetParam();
  ClipLibrary lib;
  auto clip = lib.Get(c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, c.name);
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);
  float peak = 0;
  for (float v : clip->samples()) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GE(peak, c.minPeak);
  EXPECT_LE(peak, c.maxPeak);
  const auto& s = clip->samples();
  if (c.loops) {
    // The jump from the last sample back to the first is no larger than the clip's own
    // largest sample-to-sample step: no click at the seam.
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
    // And the level does not dip around the seam (no fade-out in a loop).
    size_t w = 2205;
    EXPECT_GT(Rms(s, s.size() - w, s.size()), 0.3f * Rms(s, 0, s.size()));
  } else {
    // One-shots start and end at silence.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
  auto again = ClipLibrary::Synthesize(c.name, 44100);
  EXPECT_EQ(again->samples(), clip->samples());
}

INSTANTIATE_TEST_SUITE_P(All, SynthClips,
                         ::testing::Values(ClipCase{"click", 0.01f, 0.06f, 0.49f, 0.51f, false},
                                           ClipCase{"tick", 0.005f, 0.03f, 0.34f, 0.36f, false},
                                           ClipCase{"create", 0.1f, 0.3f, 0.59f, 0.61f, false},
                                           ClipCase{"destroy", 0.1f, 0.4f, 0.59f, 0.61f, false},
                                           ClipCase{"break", 0.2f, 0.6f, 0.79f, 0.81f, false},
                                           ClipCase{"engine", 0.99f, 1.01f, 0.49f, 0.51f, true},
                                           ClipCase{"splash", 0.4f, 1.0f, 0.59f, 0.61f, false},
                                           ClipCase{"water", 3.9f, 4.1f, 0.29f, 0.31f, true},
                                           ClipCase{"win", 0.7f, 1.2f, 0.69f, 0.71f, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A clip tells its length before its samples are made (the play clock runs on lengths
// alone); the samples made later must be exactly that many, at every rate.
TEST(ClipLibrary, TheLengthKnownBeforeSynthesisIsTheSynthesisedOne) {
  for (int rate : {8000, 22050, 44100, 48000})
    for (const std::string& name : ClipLibrary().names()) {
      auto clip = ClipLibrary::Synthesize(name, rate);
      size_t told = clip->sampleCount();
      EXPECT_EQ(clip->samples().size(), told) << name << " at " << rate;
      EXPECT_EQ(clip->sampleCount(), told);
    }
}

TEST(ClipLibrary, UnknownNameIsNull) {
  ClipLibrary lib;
  EXPECT_EQ(lib.Get("trumpet"), nullptr);
  EXPECT_EQ(lib.names().size(), 9u);
}

}  // namespace
}  // namespace tw
