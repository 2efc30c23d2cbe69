// Cables and load colours through the real program: the cable stage, a cable where a strut
// belongs, and the colours the beams showed (read from their renderers by --beams).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "support/RunBinary.h"

namespace tw {
namespace {

using test::Field;
using test::PhaseLine;
using test::RunTrusswork;

const std::string kData = TRUSSWORK_TEST_DIR "/../data";
const std::string kTestData = TRUSSWORK_TEST_DIR "/data";

// One beam as the program printed it. An empty kind means no beam was found.
struct BeamLine {
  std::string kind;
  float fromX = 0, fromY = 0;
  float load = 0;
  // False when the program printed null for the colour; r, g and b are then left at 0 and mean
  // nothing.
  bool colored = false;
  float r = 0, g = 0, b = 0;
  // How far red stands above the weaker of the other two channels: white and grey give 0, (0.9,
  // 0.3, 0.4) gives 0.6.
  float Redness() const { return r - std::min(g, b); }
};

// Picks the beam lines out of the whole output, in printed order; lines of other phases and lines
// that do not fit the pattern are skipped.
std::vector<BeamLine> Beams(const std::string& out) {
  std::vector<BeamLine> beams;
  std::istringstream lines(out);
  std::string line;
  // The pattern relies on the order kind, from, max_load, color, with other fields allowed before
  // max_load. Group 5 is the whole colour, either null or the bracketed triple; groups 6 to 8 are
  // filled only for a triple.
  std::regex re(R"re("kind":"(\w+)","from":\[([-0-9.]+),([-0-9.]+)\].*"max_load":([-0-9.]+),"color":(null|\[([-0-9.]+),([-0-9.]+),([-0-9.]+)\]))re");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (line.find("\"phase\":\"beam\"") == std::string::npos || !std::regex_search(line, m, re)) continue;
    BeamLine b{m[1], std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
    // With a null colour groups 6 to 8 are empty and std::stof would throw on them, hence the
    // check first.
    if (m[5] != "null") b = {b.kind, b.fromX, b.fromY, b.load, true, std::stof(m[6]), std::stof(m[7]), std::stof(m[8])};
    beams.push_back(b);
  }
  return beams;
}

/// The data folder with stage `code` changed by `edit` (text replace of `from` by `to`).
/// A data folder whose stage `code` has each text `from` replaced by `to`.
std::string DataWith(const std::string& code, const std::vector<std::pair<std::string, std::string>>& edits) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side apart. Within one process a second
  // call for the same stage overwrites the first, so run the program on a folder before asking for
  // the next.
  fs::path dir = fs::path(::testing::TempDir()) / ("tw-data-" + code + "-" + std::to_string(::getpid()));
  fs::create_directories(dir / "stages");
  std::ifstream in(kData + "/stages/" + code + ".json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Edits apply in order, each to the first place its text occurs. A text that is not found fails
  // the test, so a changed stage file cannot quietly turn an edit into nothing.
  for (const auto& [from, to] : edits) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // program is started on it.
  std::ofstream(dir / "stages" / (code + ".json")) << text;
  return dir.string();
}

/// Stage 1A offers road and steel only; these cases draw cables on it.
const std::pair<std::string, std::string> kCablesOn1A{"\"AllowSnap\": true", "\"AllowSnap\": true, \"CableMap\": true"};

TEST(CableStage, TheShippedCableBridgeFinishesAndFallsWithoutItsCables) {
  struct Case {
    const char* what;
    std::string solution;
    bool finishes;
  };
  const Case cases[] = {
      {"the shipped bridge", kData + "/solutions/1D.json", true},
      {"its cables left out", kTestData + "/1D-no-cables.json", false},
      {"steel where its cables were", kTestData + "/1D-steel-for-cables.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = RunTrusswork("--headless --stage 1D --solution " + c.solution + " --run");
    // A fallen bridge still exits with 0; the outcome stands in the run line.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string run = PhaseLine(r.out, "run");
    ASSERT_FALSE(run.empty()) << r.out;
    // Compares two truth values, so the cases that should fail also fail the test if they finish.
    EXPECT_EQ(run.find("\"result\":\"finish\"") != std::string::npos, c.finishes) << run;
    if (c.finishes) {
      EXPECT_EQ(Field(run, "broken_joints"), 0) << run;
      EXPECT_GT(Field(run, "max_load"), 0.2) << "the bridge carried the car: " << run;
      EXPECT_LT(Field(run, "max_load"), 1.0) << run;
    } else {
      // A load of 1.0 is the breaking point: the bridge that finishes stays below it, the others
      // reach it.
      EXPECT_GE(Field(run, "max_load"), 1.0) << "a joint broke: " << run;
    }
  }
}

TEST(CableStage, ACableWhereAStrutBelongsCarriesAlmostNothing) {
  // The first half second under the structure's own weight: the steel strut pushes the deck
  // up, a cable in its place goes slack and the deck sinks.
  auto steel = RunTrusswork("--headless --stage 1A --solution " + kData + "/solutions/1A.json --run --seconds 0.5 --beams");
  // Only this run needs changed data, because the shipped stage does not offer cables.
  auto cable = RunTrusswork("--headless --stage 1A --solution " + kTestData + "/1A-cable-strut.json --run --seconds 0.5 --beams",
                            "TRUSSWORK_DATA=" + DataWith("1A", {kCablesOn1A}));
  ASSERT_EQ(cable.exitCode, 0) << cable.err;
  // Finds the strut by its lower end at (-7, -2). If there is none, the empty kind of the default
  // line fails the kind checks below.
  auto strutOf = [](const std::vector<BeamLine>& beams) {
    for (const BeamLine& b : beams)
      if (b.fromX == -7 && b.fromY == -2) return b;
    return BeamLine{};
  };
  BeamLine pushed = strutOf(Beams(steel.out)), slack = strutOf(Beams(cable.out));
  ASSERT_EQ(pushed.kind, "steel1") << steel.out;
  ASSERT_EQ(slack.kind, "cable") << cable.out;
  EXPECT_GT(pushed.load, 0.03f);
  EXPECT_LT(slack.load, 0.01f) << cable.out;
  // The sag is compared between the two runs, so the test needs no absolute figure for either
  // bridge.
  EXPECT_GT(Field(PhaseLine(cable.out, "run"), "max_sag"), Field(PhaseLine(steel.out, "run"), "max_sag") + 0.1);
}

TEST(CableStage, ACableDrawnAsADeckIsChargedAsACableAndCarriesNoCar) {
  // The bridge costs about 4531, more than the stage's MaxScore of 3000, so that is raised along
  // with allowing cables.
  auto r = RunTrusswork("--headless --stage 1A --solution " + kTestData + "/1A-cable-deck.json --run",
                        "TRUSSWORK_DATA=" + DataWith("1A", {{"\"MaxScore\": 3000", "\"MaxScore\": 6000"}, kCablesOn1A}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string build = PhaseLine(r.out, "build"), run = PhaseLine(r.out, "run");
  EXPECT_EQ(Field(build, "beams"), 9) << build;
  // Four 2 m deck cables at 400 per metre, four steel diagonals of 2√2 m at 100, and one 2 m steel
  // beam: 3200 + 1131.37 + 200 = 4531.37.
  EXPECT_NEAR(Field(build, "cost"), 4 * 800 + 400 * 2 * std::sqrt(2.0) * 1 + 200, 0.05) << build;
  EXPECT_NE(run.find("\"result\":\"fall\""), std::string::npos) << "a rope is no road: " << run;
}

TEST(CableStage, LoadedSteelIsRedderAndWithoutColourEveryBeamKeepsItsBase) {
  auto on = RunTrusswork("--headless --stage 1A --solution " + kData + "/solutions/1A.json --run --beams");
  std::vector<BeamLine> steel;
  for (const BeamLine& b : Beams(on.out))
    if (b.kind == "steel1") steel.push_back(b);
  // Must hold before the search below, whose iterators could not be dereferenced on an empty list.
  ASSERT_EQ(steel.size(), 5u) << on.out;
  auto [least, most] = std::minmax_element(steel.begin(), steel.end(), [](auto& a, auto& b) { return a.load < b.load; });
  // The loads have to differ clearly first, or a difference in redness would say nothing.
  EXPECT_GT(most->load, least->load + 0.1f);
  EXPECT_GT(most->Redness(), least->Redness() + 0.15f) << on.out;
  EXPECT_LT(most->Redness(), 0.95f) << "a stage's colour factor keeps red for loads near breaking";
  for (const BeamLine& b : Beams(on.out))
    if (b.kind == "road") {
      EXPECT_FALSE(b.colored) << "decks show no load";
    }

  const float base = 150 / 255.0f;  // the modern style's grey
  auto off = RunTrusswork("--headless --stage 1A --solution " + kData + "/solutions/1A.json --run --beams",
                          "TRUSSWORK_DATA=" + DataWith("1A", {{"\"Color\": true", "\"Color\": false"}}));
  ASSERT_EQ(off.exitCode, 0) << off.err;
  // Counts the steel beams checked, so the loop cannot pass by finding none.
  int seen = 0;
  for (const BeamLine& b : Beams(off.out)) {
    if (b.kind != "steel1") continue;
    ++seen;
    // Shows that the load is still measured, so the grey below comes from the colour switch and
    // not from an idle beam.
    EXPECT_GT(b.load, 0.1f) << "loaded all the same";
    // The tolerance is smaller than one step of an 8-bit channel, 1/255 or about 0.0039.
    EXPECT_NEAR(b.r, base, 0.003f);
    EXPECT_NEAR(b.g, base, 0.003f);
    EXPECT_NEAR(b.b, base, 0.003f);
  }
  EXPECT_EQ(seen, 5) << off.out;

  auto cablesOff = RunTrusswork("--headless --stage 1D --solution " + kData + "/solutions/1D.json --run --beams",
                                "TRUSSWORK_DATA=" + DataWith("1D", {{"\"Color\": true", "\"Color\": false"}}));
  for (const BeamLine& b : Beams(cablesOff.out))
    if (b.kind == "cable") {
      EXPECT_EQ(b.Redness(), 0) << "ropes stay white";
    }
  // The list owns its strings, so it outlives the temporary run result it was read from.
  auto cablesOn = Beams(RunTrusswork("--headless --stage 1D --solution " + kData + "/solutions/1D.json --run --beams").out);
  for (const BeamLine& b : cablesOn)
    if (b.kind == "cable") {
      EXPECT_GT(b.Redness(), 0.1f) << "a loaded rope reddens";
    }
}

}  // namespace
}  // namespace tw
