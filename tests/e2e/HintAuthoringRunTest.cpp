// The hint authoring mode end to end through the real program: `--author-hint 4A` in the
// offscreen window, the bridge (hinge marks included) drawn by scripted pointer input, the
// solution file kept in a copy of the game data; then the stage opened again: its hint picture
// is the drawn bridge, the file replays, the hinge marks come back on their nodes, and authoring
// it again starts from the kept bridge without rewriting it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "construction/SnapControl.h"
#include "platform/render/Capture.h"
#include "progress/SolutionFile.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"
#include "testrun/TestRunFixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A game data folder whose solutions are copies (the authoring writes there) and whose
/// everything else links to the shipped data.
void MirrorGameData(const fs::path& to) {
  fs::path from = GameDataDir();
  fs::create_directories(to / "solutions");
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.path().filename() != "solutions") fs::create_directory_symlink(entry.path(), to / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(from / "solutions")) fs::copy_file(entry.path(), to / "solutions" / entry.path().filename());
}

class HintAuthoringRun : public TestRunFixture {
 protected:
  void SetUp() override {}
  void TearDown() override {
    ::unsetenv("TRUSSWORK_DATA");
    TestRunFixture::TearDown();
  }
  SnapControl* NodeAt(Vec2 at) {
    for (auto* node : world().FindObjectsOfType<SnapControl>()) {
      Vec3 p = node->transform().position();
      if (std::abs(p.x - at.x) < 0.1f && std::abs(p.y - at.y) < 0.1f) return node;
    }
    return nullptr;
  }
};

TEST_F(HintAuthoringRun, ADrawnBridgeWithHingeMarksIsKeptAndComesBackAsTheHint) {
  TempDir dir("tw-author");
  ASSERT_TRUE(dir.made());
  fs::path data = dir.path() / "data";
  MirrorGameData(data);
  std::string shipped = Slurp(DataFile("solutions/4A.json"));

  // The drawbridge with a second hinge mark on the right leaf's top node.
  std::string error;
  auto drawn = Solution::Load(DataFile("solutions/4A.json"), error);
  ASSERT_TRUE(drawn) << error;
  drawn->beams.push_back({"hinge", {2, 1}, {2, 1}});
  fs::path script = dir.path() / "drawn.json";
  {
    std::ofstream out(script);
    out << "{\"stage\": \"4A\", \"beams\": [";
    for (size_t i = 0; i < drawn->beams.size(); ++i) {
      const auto& b = drawn->beams[i];
      out << (i ? ", " : "") << "{\"kind\": \"" << b.kind << "\", \"from\": [" << b.from.x << ", " << b.from.y
          << "], \"to\": [" << b.to.x << ", " << b.to.y << "]}";
    }
    out << "]}";
  }
  std::string shot = (dir.path() / "authoring.png").string();
  std::string env = "env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TRUSSWORK_DATA=" + data.string();
  auto r = RunTrusswork("--author-hint 4A --solution " + script.string() + " --screenshot " + shot + " --data-dir " +
                            (dir.path() / "store").string(),
                        env);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE((r.out + r.err).find("solutions/4A.json"), std::string::npos) << "the designer is told where the bridge went";
  ASSERT_TRUE(Capture::LoadImage(shot));

  auto kept = Solution::Load((data / "solutions/4A.json").string(), error);
  ASSERT_TRUE(kept) << error;
  ASSERT_EQ(kept->beams.size(), drawn->beams.size());
  for (size_t i = 0; i < kept->beams.size(); ++i) {
    const auto &a = kept->beams[i], &b = drawn->beams[i];
    EXPECT_TRUE(a.kind == b.kind && a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x && a.to.y == b.to.y)
        << i << ": " << a.kind;
  }
  EXPECT_EQ(Slurp(DataFile("solutions/4A.json")), shipped) << "the shipped solution is untouched";

  // The kept file replays in the real program: every stroke stays.
  auto replay = RunTrusswork("--headless --stage 4A --solution " + (data / "solutions/4A.json").string(), env);
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  std::string build = PhaseLine(replay.out, "build");
  EXPECT_EQ(Field(build, "beams"), 12) << build;
  EXPECT_EQ(Field(build, "rejected"), 0) << build;

  // Opened again (as a player would): the hint is the drawn bridge, dots on both marks, and
  // drawing the file again puts the marks back on their nodes.
  ::setenv("TRUSSWORK_DATA", data.c_str(), 1);
  Open("4A");
  Transform& picture = world().FindIncludingInactive("HintPicture")->transform();
  ASSERT_EQ(picture.childCount(), static_cast<int>(drawn->beams.size()));
  for (int i = 0; i < picture.childCount(); ++i) {
    const auto& b = drawn->beams[i];
    Vec3 at = picture.GetChild(i)->position();
    EXPECT_NEAR(at.x, (b.from.x + b.to.x) / 2, 1e-4f) << i;
    EXPECT_NEAR(at.y, (b.from.y + b.to.y) / 2, 1e-4f) << i;
  }
  BuildSolution((data / "solutions/4A.json").string());
  Frames(2);
  for (Vec2 mark : {Vec2{0, 0}, Vec2{2, 1}}) {
    ASSERT_NE(NodeAt(mark), nullptr);
    EXPECT_TRUE(NodeAt(mark)->RedOn) << mark.x << "," << mark.y;
  }
  EXPECT_FALSE(NodeAt({-2, 1})->RedOn);

  // Authoring it again starts from the kept hint, drawn into the stage; drawing it is no change.
  // (In the drawn file's own layout, so any write, even of the same strokes, would show.)
  fs::copy_file(script, data / "solutions/4A.json", fs::copy_options::overwrite_existing);
  std::string before = Slurp(data / "solutions/4A.json");
  auto again = RunTrusswork("--author-hint 4A --screenshot " + shot + " --data-dir " + (dir.path() / "store").string(), env);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE((again.out + again.err).find("drawing the kept hint"), std::string::npos) << again.out << again.err;
  EXPECT_EQ(Slurp(data / "solutions/4A.json"), before);
  // The kept deck is on screen across the gap (dark grey where the light grid would show).
  auto image = Capture::LoadImage(shot);
  ASSERT_TRUE(image);
  auto dark = [&](int x, int yFromTop) {
    const std::uint8_t* p = &image->pixels[static_cast<size_t>((yFromTop * image->width + x) * image->channels)];
    return p[0] < 110 && p[1] < 110 && p[2] < 110;
  };
  bool deck = false;
  for (int y = 376; y <= 400; ++y) deck = deck || dark(690, y);
  EXPECT_TRUE(deck) << "no deck drawn in the gap";
  // The help strip above the toolbar (its blue over what would be the left bank's grass).
  const std::uint8_t* strip = &image->pixels[static_cast<size_t>((546 * image->width + 600) * image->channels)];
  EXPECT_TRUE(strip[2] > strip[0] + 40 && strip[2] > strip[1] + 20) << int(strip[0]) << "," << int(strip[1]) << "," << int(strip[2]);
}

}  // namespace
}  // namespace tw::test
