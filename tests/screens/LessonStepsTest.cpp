// The lesson's step handlers and blockers on a real stage, headless: the camera step waits
// for the flight and then for the slider to swing (or is passed when there is no slider);
// a blocker call leaves exactly that one showing; every instruction has its phrase in each
// language and fits its strip there (a label breaks lines only where its text says). The whole lesson played with the pointer
// is in tests/e2e/StageLoopWindowTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/CameraOrbit.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "screens/Anim_Control.h"
#include "screens/Anim_UI.h"
#include "screens/BlockingUIControl.h"
#include "screens/Text_Tutorial_Control.h"
#include "services/Language/Localization.h"
#include "shared/Tags.h"
#include "support/StageFixture.h"

namespace tw::test {
namespace {

class LessonSteps : public StageFixture {
 protected:
  void SetUp() override {
    Open("1A");
    // No window, so the lesson is skipped; its objects are woken here by hand.
    lesson_ = world().FindIncludingInactive(Names::kTutorialControl);
    ASSERT_NE(lesson_, nullptr);
    lesson_->SetActive(true);
    ui_ = lesson_->GetComponent<Anim_UI>();
    texts_ = lesson_->GetComponent<Text_Tutorial_Control>();
    blockers_ = lesson_->GetComponent<BlockingUIControl>();
    ASSERT_TRUE(ui_ && texts_ && blockers_);
    ASSERT_TRUE(ui_->CamMove && ui_->CamMove->slider) << "the side-look slider is the camera step's";
  }
  void SecondsOfGame(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  int ShownBlockers() const {
    int n = 0;
    for (auto& b : blockers_->Block) n += b && b->activeSelf() ? 1 : 0;
    return n;
  }

  GameObject* lesson_ = nullptr;
  Anim_UI* ui_ = nullptr;
  Text_Tutorial_Control* texts_ = nullptr;
  BlockingUIControl* blockers_ = nullptr;
};

TEST_F(LessonSteps, TheCameraStepWaitsForTheFlightThenForTheSlider) {
  struct Case {
    float slider;   // where the slider is when the step starts
    bool doneAtOnce;  // outside 0.3 … 0.7: done on the first physics step after the wait
  };
  for (Case c : {Case{0.5f, false}, Case{0.7f, false}, Case{0.3f, false}, Case{0.9f, true}, Case{0.2f, true}}) {
    SCOPED_TRACE(c.slider);
    ui_->Reset();
    ui_->CamMove->slider->SetValueWithoutNotify(c.slider);
    ui_->CameraMoveMode();
    EXPECT_EQ(texts_->Shown(), 20) << "the flight";
    EXPECT_EQ(blockers_->shown, 1);
    SecondsOfGame(4.4);
    EXPECT_EQ(texts_->Shown(), 20) << "still flying";
    EXPECT_FALSE(ui_->CheckingCameraMove);
    SecondsOfGame(0.2);
    if (c.doneAtOnce) {
      EXPECT_TRUE(ui_->TutorCameraMove);
      EXPECT_EQ(texts_->Shown(), 16) << "on to the load colours";
      EXPECT_EQ(blockers_->shown, 8);
      continue;
    }
    EXPECT_EQ(texts_->Shown(), 18) << "swing the camera";
    EXPECT_EQ(blockers_->shown, 11);
    EXPECT_TRUE(ui_->CheckingCameraMove);
    SecondsOfGame(2);
    EXPECT_FALSE(ui_->TutorCameraMove) << "waits for the player";
    ui_->CamMove->slider->SetValueWithoutNotify(0.75f);
    Frames(2);
    EXPECT_TRUE(ui_->TutorCameraMove);
    EXPECT_FALSE(ui_->CheckingCameraMove);
    EXPECT_EQ(texts_->Shown(), 16);
  }
}

TEST_F(LessonSteps, WithoutACameraSliderTheCameraStepIsPassedNotWaitedForForGood) {
  ui_->CamMove.Reset(nullptr);
  ui_->CameraMoveMode();
  SecondsOfGame(4.6);
  EXPECT_TRUE(ui_->TutorCameraMove);
  EXPECT_EQ(texts_->Shown(), 16);
}

TEST_F(LessonSteps, EachBlockerCallLeavesExactlyThatOneShowing) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, -1}) {
    SCOPED_TRACE(n);
    blockers_->BlockingUI(n);
    bool one = n >= 1 && n <= BlockingUIControl::kCount;
    EXPECT_EQ(ShownBlockers(), one ? 1 : 0);
    if (one) {
      EXPECT_TRUE(blockers_->Block[n - 1]->activeSelf());
    }
  }
  blockers_->BlockingUI(4);
  blockers_->ClearBlocking();
  EXPECT_EQ(ShownBlockers(), 0);
}

TEST_F(LessonSteps, EveryInstructionIsTranslatedAndFitsItsStrip) {
  auto& phrases = Localization::Of(engine());
  float widest = 0;
  for (const char* language : {"en", "id"}) {
    ASSERT_TRUE(phrases.SetLanguage(language));
    for (auto& line : texts_->TutorText) {
      auto* text = line->GetComponent<UiText>();
      EXPECT_TRUE(phrases.Has(language, text->text)) << language << " lacks \"" << text->text << "\"";
      std::string shown = phrases.Translate(text->text);
      float width = MeasureText(shown, text->fontSize).x;
      widest = std::max(widest, width);
      EXPECT_LE(width, line->GetComponent<UiRect>()->sizeDelta.x) << language << ": " << shown;
    }
  }
  EXPECT_GT(widest, 600) << "the lines are measured";
}

}  // namespace
}  // namespace tw::test
