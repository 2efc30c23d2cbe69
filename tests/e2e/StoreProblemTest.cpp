// The real program with saved progress it cannot keep: it runs on, says why once on the
// terminal and shows a banner in the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/Capture.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // Stepping by one character rather than by the length of the part counts overlapping matches
  // too: "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(StoreProblem, TheWindowShowsWhyProgressIsNotSaved) {
  std::string base = std::string(::testing::TempDir()) + "tw-store-problem-" + std::to_string(::getpid());
  std::filesystem::create_directories(base);
  // A regular file stands where the data path needs a directory, so making "file/sub" under it
  // fails with "Not a directory" whatever the user's permissions.
  std::ofstream(base + "/file") << "x";
  std::string shot = base + "/shot.png";
  // The directory outlives the test and process ids get reused, so a leftover picture could
  // otherwise pass for this run's.
  std::remove(shot.c_str());
  auto r = test::RunTrusswork("--screenshot " + shot + " --data-dir " + base + "/file/sub",
                              "env -u DISPLAY SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Count(r.err, "cannot be made (Not a directory)"), 1) << r.err;
  auto image = Capture::LoadImage(shot);
  ASSERT_TRUE(image);
  // The banner runs along the bottom edge, dark red behind white text.
  const std::uint8_t* p = &image->pixels[static_cast<size_t>((700 * image->width + 40) * image->channels)];
  EXPECT_GT(p[0], 100);
  EXPECT_LT(p[1], 60);
  EXPECT_LT(p[2], 60);
  int white = 0;
  for (int x = 200; x < 1080; ++x) {
    const std::uint8_t* q = &image->pixels[static_cast<size_t>((672 * image->width + x) * image->channels)];
    // Each pixel with all three channels above 200 adds one; the scan crosses 880 pixels of a
    // single row, so the text must pass through row 672.
    white += q[0] > 200 && q[1] > 200 && q[2] > 200;
  }
  EXPECT_GT(white, 40) << "the banner carries its text";
}

TEST(StoreProblem, PathsTheSystemRefusesNeverAbortTheGame) {
  std::string base = std::string(::testing::TempDir()) + "tw-store-problem-long-" + std::to_string(::getpid());
  // The first pass puts the 300-character name in the environment; the empty string selects the
  // second, which gives it through --data-dir instead. Both exceed the usual 255-byte limit on one
  // path component.
  for (const std::string& env : {"XDG_DATA_HOME=" + base + "/" + std::string(300, 'x'), std::string()}) {
    std::string flags = env.empty() ? "--data-dir " + base + "/" + std::string(300, 'y') : "";
    auto r = test::RunTrusswork("--headless --frames 2 " + flags, "env " + env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "File name too long"), 1) << r.err;
    EXPECT_EQ(Count(r.err, "moved to"), 0) << r.err;
  }
}

}  // namespace
}  // namespace tw
