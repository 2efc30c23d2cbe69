// Stage and solution files past their limits or breaking their rules: each is refused with
// one line naming the file, the field and what is wrong, and a file within them still opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "construction/MinimalStage.h"
#include "progress/SolutionFile.h"
#include "progress/StageFile.h"
#include "progress/StageLimits.h"

namespace tw {
namespace {

const char* kStage = test::kMinimalStage;

// One edit of a valid text and the error it must cause. The pointers are not owned, so the text
// behind them has to outlive the case.
struct Case {
  const char* from;  // text replaced in the stage above
  const char* to;
  const char* expected;  // the part of the error line after the file name
};

// Returns a copy of base with the first occurrence of c.from replaced; later occurrences stay. A
// text that is not found is recorded as a failure that quotes it, so a case gone stale after a
// change of the base stage shows up as such and not just as a file that parsed unexpectedly.
std::string Edited(const char* base, const Case& c) {
  std::string text = base, from = c.from;
  size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "the case edits nothing: " << from;
    return text;
  }
  return text.substr(0, at) + c.to + text.substr(at + from.size());
}

// The geometry cases work on the minimal stage's own numbers. Three bank points all at y -5
// enclose no area. With [12,0] as a fourth point, the closing edge back to [4,-5] cuts the edge
// from [9,-5] to [4,0]. The second snap area shares x 3 to 4 and y 2 to 3 with the first. A Star1
// of 500 fails because it is below Star2 at 700.
TEST(StageLimits, EachBrokenRuleIsOneLineNamingTheField) {
  // The large numbers are picked to wrap or overflow. 4294967304 is 2^32 + 8 and would become a
  // valid width of 8 if cut to 32 bits, and 4294967297 would become 1, so the range must be
  // checked before narrowing. 1e39 fits a double but not a float and is refused by field; 1e400
  // fits neither and is refused while the JSON is read, so it is reported by line. A grid of 40 by
  // 40 reaches 40 to each side of the centre, giving 81 * 81 = 6561 nodes.
  const Case cases[] = {
      // Numbers past what the field can mean, or past float range.
      {R"("MaxPowerRoad": 900)", R"("MaxPowerRoad": 1e39)", "field 'tuning.MaxPowerRoad' is 1e+39, outside 0 … 1e+08"},
      {R"("MaxPowerRoad": 900)", R"("MassVehicle": 1e39)", "field 'tuning.MassVehicle' is 1e+39, outside 0 … 100000"},
      {R"("width": 4)", R"("width": 4294967304)", "field 'grid.width' is 4294967304, outside 0 … 40"},
      {R"("width": 4)", R"("width": 4.5)", "field 'grid.width' must be a whole number in 0 … 40"},
      {R"("tuning")", R"("flags": {"NumberMap": 4294967297}, "tuning")", "field 'flags.NumberMap' is 4294967297, outside 1 … 16"},
      {R"("position": [-8, 1])", R"("position": [-8, 1e30])", "field 'vehicles[0].position[1]' is 1e+30, outside -200 … 200"},
      // Objects where objects belong.
      {R"({"AutoScore": true, "InputScore": 1000, "MaxPowerRoad": 900})", R"("fast")", "field 'tuning' must be an object"},
      {R"({"width": 4, "height": 2})", "[4, 2]", "field 'grid' must be an object"},
      {R"("tuning")", R"("flags": true, "tuning")", "field 'flags' must be an object"},
      {R"({"kind": "truck", "position": [-8, 1]})", R"("truck")", "field 'vehicles[0]' must be an object"},
      // JSON itself: position of a syntax error, no key twice.
      {R"("water": -3)", R"("water": NaN)", "JSON syntax error at line 3, column"},
      {R"("water": -3)", R"("water": Infinity)", "JSON syntax error at line 3, column"},
      {R"("water": -3)", R"("water": 1e400)", "number 1e400 is out of range at line 3, column"},
      {R"("height": 2)", R"("height": 2, "width": 5)", "has the key \"width\" twice in one object"},
      {R"("code": "2C",)", R"("code": "2C", "code": "16H",)", "has the key \"code\" twice in one object"},
      // The code: one canonical form, and the file's own.
      {R"("code": "2C")", R"("code": "02C")", "field 'code' must be a stage code"},
      {R"("code": "2C")", R"("code": "16H")", "field 'code' is \"16H\" but the file is the stage 2C's"},
      // Counts and lengths.
      {R"("kind": "truck", "position": [-8, 1]})",
       R"("kind": "truck", "position": [-8, 1]}, {"kind": "car", "position": [-8, 1]}, {"kind": "car", "position": [-8, 1]},
          {"kind": "car", "position": [-8, 1]}, {"kind": "car", "position": [-8, 1]})",
       "field 'vehicles' lists 5, more than the limit of 4"},
      {R"({"width": 4, "height": 2})", R"({"width": 40, "height": 40})", "field 'grid' makes 6561 nodes, more than the limit of 3000"},
      {R"("name": "AnchorPoints")",
       R"("name": "AnchorPointsAnchorPointsAnchorPointsAnchorPointsAnchorPointsAnchorPointsAnchorPointsAnchorPoints")",
       "field 'anchors[0].name' is longer than the limit of 80 bytes"},
      // The documented rules between fields.
      {R"("InputScore": 1000)", R"("InputScore": 1000, "AutoScore": false, "MaxScore": 1000, "Star1": 500, "Star2": 700)",
       "has the key \"AutoScore\" twice"},
      {R"("AutoScore": true, "InputScore": 1000)", R"("MaxScore": 1000, "Star1": 500, "Star2": 700)",
       "field 'tuning.Star1' must lie between Star2 (700) and MaxScore (1000)"},
      {R"([[4,-5],[9,-5],[4,0]])", R"([[4,-5],[9,-5],[14,-5]])", "field 'landscape.banks[1]' encloses no ground"},
      {R"([[4,-5],[9,-5],[4,0]])", R"([[4,-5],[9,-5],[4,0],[12,0]])", "field 'landscape.banks[1]' crosses itself"},
      {R"([{"min": [-4, -2], "max": [4, 3]}])", R"([{"min": [-4, -2], "max": [4, 3]}, {"min": [3, 2], "max": [6, 4]}])",
       "field 'snapAreas[1]' overlaps snapAreas[0]"},
      {R"("position": [-4, 0])", R"("position": [-6, 0])", "field 'anchors[0].position' lies in no snap area"},
      {R"("position": [-8, 1])", R"("position": [-30, 1])",
       "field 'vehicles[0].position' lies outside the landscape (the landscape spans x -9 … 9)"},
      {R"({"min": [6, 0], "max": [8, 2]})", R"({"min": [16, 0], "max": [18, 2]})", "field 'finish' lies outside the landscape"},
      {R"("height": 2})", R"("height": 2, "nodes": [[-5, -4]]})", "field 'grid.nodes[0]' lies under the terrain"},
      {"\"width\": 4, \"height\": 2},\n  \"snapAreas\": [{\"min\": [-4, -2]", "\"width\": 5, \"height\": 2},\n  \"snapAreas\": [{\"min\": [-6, -2]",
       "field 'grid' puts the node [-5, -2] of a snap area under the terrain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string error;
    // The file name takes part in the check: 2C.json ties the stage to the code 2C, which is why
    // 16H is refused there although it is a well-formed code.
    EXPECT_FALSE(StageFile::Parse(Edited(kStage, c), "data/stages/2C.json", error));
    // Searching backward from position 0 can match only at the start, so the line has to begin
    // with the file name.
    EXPECT_EQ(error.rfind("data/stages/2C.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
  std::string error;
  // The unedited stage must parse, or the cases above could be refused for a fault of the base
  // text.
  EXPECT_TRUE(StageFile::Parse(kStage, "data/stages/2C.json", error)) << error;
}

TEST(StageLimits, DeepNestingIsRefusedBeforeItCostsAnything) {
  // The brackets balance, so the value is valid JSON and its depth is the only ground for refusing
  // it. A parser that recursed for each level would need 100000 nested calls.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* key : {"name", "landscape"}) {
    // Dropping the first character removes the stage's opening brace, so the deep value becomes
    // the first member of the same object. The stage text must therefore begin with its brace. It
    // has a landscape already, so for that key the nesting error must also come before the one for
    // a repeated key.
    std::string text = "{\"" + std::string(key) + "\": " + deep + ", " + std::string(kStage).substr(1);
    std::string error;
    EXPECT_FALSE(StageFile::Parse(text, "2C.json", error));
    EXPECT_NE(error.find("is nested deeper than 16 levels"), std::string::npos) << error.substr(0, 200);
  }
}

TEST(StageLimits, FilesAreReadOnlyWhenPlainAndSmall) {
  std::string big = std::string(::testing::TempDir()) + "tw-big-stage.json";
  {
    std::ofstream out(big);
    // Trailing spaces are legal in JSON, so size alone can be the reason for refusal: the file
    // exceeds the limit by the length of the stage text. The stream closes at the end of this
    // block, which flushes the file before it is loaded.
    out << kStage << std::string(StageLimits::kFileBytes, ' ');
  }
  std::string error;
  EXPECT_FALSE(StageFile::Load(big, error));
  EXPECT_EQ(error, big + ": is larger than the limit of 262144 bytes");
  std::remove(big.c_str());
  // The two devices never reach an end of file, so a loader that read first and checked the size
  // later would not return. The third path is a directory.
  for (const char* device : {"/dev/zero", "/dev/urandom", "/tmp"}) {
    EXPECT_FALSE(StageFile::Load(device, error));
    EXPECT_FALSE(Solution::Load(device, error));
    EXPECT_EQ(error, std::string(device) + ": is not a regular file");
  }
}

const char* kSolution = R"({"stage": "1A", "beams": [
  {"kind": "road", "from": [-7, 0], "to": [-5, 0]},
  {"kind": "steel1", "from": [-5, 0], "to": [-3, 1]},
  {"kind": "hinge", "at": [-5, 0]}]})";

TEST(SolutionLimits, StrokesOffTheGridOrPastTheLimitsNameTheStroke) {
  std::string strokes;
  // These 500 strokes replace the single road, while the steel1 and hinge strokes stay, which
  // makes the 502 in the expected message. Each copy ends in a comma, as the replaced text does,
  // so the JSON stays well formed.
  for (size_t i = 0; i < StageLimits::kStrokes; ++i) strokes += R"({"kind": "road", "from": [0, 0], "to": [1, 0]},)";
  // One case points into strokes, so that string must not change from here on.
  const Case cases[] = {
      {"[-3, 1]", "[-3, 1e30]", "field 'beams[1].to[1]' is 1e+30, outside -200 … 200"},
      {"[-3, 1]", "[-3, 1e39]", "field 'beams[1].to[1]' is 1e+39, outside -200 … 200"},
      {"[-3, 1]", "[-3, 1e400]", "number 1e400 is out of range at line 3, column"},
      {"[-3, 1]", "[-3, NaN]", "JSON syntax error at line 3, column"},
      {"[-3, 1]", "[-2.5, 1]", "field 'beams[1].to' is [-2.5, 1], not a grid point (whole numbers)"},
      {R"("at": [-5, 0])", R"("at": [-5, 0.25])", "field 'beams[2].at' is [-5, 0.25], not a grid point"},
      {R"("stage": "1A")", R"("stage": "01A")", "field 'stage' must be a stage code"},
      {R"("to": [-5, 0])", R"("to": [-5, 0], "to": [-4, 0])", "has the key \"to\" twice in one object"},
      {R"({"kind": "hinge", "at": [-5, 0]})", "7", "field 'beams[2]' must be an object"},
      {R"({"kind": "road", "from": [-7, 0], "to": [-5, 0]},)", strokes.c_str(), "field 'beams' lists 502, more than the limit of 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string error;
    EXPECT_FALSE(Solution::Parse(Edited(kSolution, c), "data/solutions/1A.json", error));
    EXPECT_EQ(error.rfind("data/solutions/1A.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  // As with the stage, the unedited solution has to parse for the refusals above to mean anything.
  EXPECT_TRUE(Solution::Parse(kSolution, "s.json", error)) << error;
}

}  // namespace
}  // namespace tw
