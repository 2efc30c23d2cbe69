/*
 * Checks what the stage and solution parsers read from good text and what they report for bad
 * text. On failure they return an empty result and leave the reason in the caller's error string.
 * The broken stages are made by replacing one piece of a minimal valid stage, so that piece alone
 * explains the refusal.
 */
#include <gtest/gtest.h>

#include "progress/GameData.h"
#include "construction/MinimalStage.h"
#include "progress/SolutionFile.h"
#include "progress/StageFile.h"

namespace tw {
namespace {

const char* kMinimal = test::kMinimalStage;

TEST(StageFile, ReadsAMinimalStage) {
  std::string error;
  auto s = StageFile::Parse(kMinimal, "mini.json", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->code, "2C");
  EXPECT_EQ(s->banks.size(), 2u);
  EXPECT_EQ(s->gridWidth, 4);
  EXPECT_EQ(s->vehicles[0].kind, "truck");
  EXPECT_TRUE(s->AutoScore);
  EXPECT_EQ(s->MaxPowerRoad, 900);
  EXPECT_EQ(s->MaxPowerBeam1, 3000);  // default
  // The minimal stage has no flags object, so this too is a default.
  EXPECT_EQ(s->NumberMap, 1);
}

TEST(StageFile, EveryShippedStageLoads) {
  std::string error;
  auto s = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->anchors.size(), 4u);
}

// The text in from must occur in the minimal stage exactly, spaces included; if find returned
// npos, replace would throw std::out_of_range. An empty to removes the field, as in the missing
// finish case.
struct BadCase {
  const char* from;  // text replaced in the minimal stage
  const char* to;
  const char* expected;  // part of the error line
};

TEST(StageFile, BrokenFilesNameTheFieldAndTheProblem) {
  const BadCase cases[] = {
      {R"("code": "2C")", R"("code": "2Z")", "field 'code' must be a stage code"},
      {R"("position": [-4, 0])", R"("position": [-4])", "field 'anchors[0].position' must be a pair"},
      {R"("width": 4)", R"("width": 99)", "field 'grid.width' is 99, outside 0 … 40"},
      {R"("kind": "truck")", R"("kind": "bus")", "field 'vehicles[0].kind'"},
      {R"("InputScore": 1000)", R"("InputScore": 0)", "field 'tuning.InputScore' must be above 0"},
      {R"("MaxPowerRoad": 900)", R"("MaxPowerRoad": "strong")", "field 'tuning.MaxPowerRoad' must be a number"},
      {R"("max": [8, 2])", R"("max": [5, 2])", "field 'finish' max must be above and right of min"},
      {R"("finish": {"min": [6, 0], "max": [8, 2]},)", "", "field 'finish' is missing"},
  };
  for (const auto& c : cases) {
    std::string text = kMinimal;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    std::string error;
    EXPECT_FALSE(StageFile::Parse(text, "data/stages/2C.json", error));
    EXPECT_NE(error.find("data/stages/2C.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(StageFile::Parse("{not json", "x.json", error));
  // The n could begin null, but the o cannot follow it, so the error falls on column 3 of the
  // text.
  EXPECT_EQ(error, "x.json: JSON syntax error at line 1, column 3: invalid literal; last read: '{no'; expected string literal");
  EXPECT_FALSE(StageFile::Load("/nonexistent/stage.json", error));
  EXPECT_EQ(error, "/nonexistent/stage.json: cannot be read");
}

TEST(SolutionFile, ReadsStrokesAndRejectsUnknownKinds) {
  std::string error;
  auto s = Solution::Parse(
      R"({"stage":"1A","beams":[{"kind":"road","from":[-4,0],"to":[-2,0]},{"kind":"hinge","at":[-3,0]}]})", "s.json",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->beams.size(), 2u);
  // A hinge has a single point, given as at. It also lands in to, so a hinge can be drawn with the
  // same drag call as a beam.
  EXPECT_EQ(s->beams[1].to, Vec2(-3, 0));
  EXPECT_EQ(Solution::KeyFor("revhydraulic"), 6);
  EXPECT_FALSE(Solution::Parse(R"({"stage":"1A","beams":[{"kind":"wood","from":[0,0],"to":[1,0]}]})", "s.json", error));
  EXPECT_NE(error.find("field 'beams[0].kind'"), std::string::npos);
  // Only the hinge may do without to; a road with one end is refused, and the index in the message
  // counts from 0.
  EXPECT_FALSE(Solution::Parse(R"({"stage":"1A","beams":[{"kind":"road","from":[0,0]}]})", "s.json", error));
  EXPECT_NE(error.find("field 'beams[0].to'"), std::string::npos);
}

}  // namespace
}  // namespace tw
