/*
 * Drives an Animator through a small four-state controller and checks both the reported state and
 * what reaches the screen. FadeController builds the clips and transitions, and FadeScene hangs
 * the animator, a listener and a panel with one image under a canvas. Each test sets a parameter,
 * lets time pass by engine frames or by a direct Step, then reads the state info, the group's
 * alpha and the panel's position or the drawn overlay colour. Screen results need an engine frame,
 * while Step alone is enough for animated values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tw {
namespace {

using test::UiTestScene;
using Mode = AnimatorController::Condition::Mode;
using PT = AnimatorController::ParamType;

/// Hidden -> (trigger "Show") FadeIn (1 s, alpha 0 -> 1) -> Shown; int "Page" == 2 slides the
/// panel; the fade-in clip calls "Arrived" on the animator's object at its end.
std::shared_ptr<AnimatorController> FadeController() {
  auto fadeIn = std::make_shared<AnimationClip>();
  fadeIn->name = "FadeIn";
  fadeIn->length = 1;
  // The event sits at 1 s, the very end of the clip, so it must still fire although the exit to
  // Shown falls due at the same moment.
  fadeIn->Track("Panel", AnimProperty::CanvasGroupAlpha, {{0, 0}, {1, 1}}).Event(1, "Arrived");
  auto hidden = std::make_shared<AnimationClip>();
  hidden->length = 0.5f;
  hidden->Track("Panel", AnimProperty::CanvasGroupAlpha, {{0, 0}});
  auto shown = std::make_shared<AnimationClip>();
  shown->length = 0.5f;
  shown->Track("Panel", AnimProperty::CanvasGroupAlpha, {{0, 1}});
  auto slide = std::make_shared<AnimationClip>();
  slide->length = 0.5f;
  // Slide also holds alpha at 1, so the panel becomes visible even when it is entered from Hidden.
  slide->Track("Panel", AnimProperty::AnchoredX, {{0, 0}, {0.5f, -300}}).Track("Panel", AnimProperty::CanvasGroupAlpha, {{0, 1}});

  auto c = std::make_shared<AnimatorController>();
  c->Param("Show", PT::Trigger).Param("Page", PT::Int);
  c->AddState("Hidden", hidden).AddState("FadeIn", fadeIn).AddState("Shown", shown).AddState("Slide", slide);
  c->AddTransition({"Hidden", "FadeIn", {{"Show", Mode::If}}});
  // With no conditions, this one waits only for the exit time: 1.0 is one full play of FadeIn.
  c->AddTransition({"FadeIn", "Shown", {}, true, 1.0f});
  // This one names no source state, which is how the blend test gets from Hidden straight to
  // Slide. The last value is the blend time in seconds.
  c->AddTransition({"", "Slide", {{"Page", Mode::Equals, 2}}, false, 1, 0.25f});
  return c;
}

class Listener : public Behaviour<Listener> {
 public:
  int arrived = 0;
  void Arrived() { ++arrived; }
  const MethodTable* Methods() const override {
    // Maps the event's text name to the member function. The table is static because its address
    // is handed out and must outlive the call.
    static const MethodTable t = MakeMethods<Listener>({{"Arrived", &Listener::Arrived}});
    return &t;
  }
};

// The members are built in the order they are declared, and each uses the ones above it. The panel
// is a child of the animator's object, which is where the clips' "Panel" path leads.
struct FadeScene : UiTestScene {
  Canvas* canvas = UiFactory::CreateCanvas(world(), "C");
  GameObject* root = UiFactory::CreateObject(canvas->transform(), "AnimPlay", {0, 0}, {10, 10});
  GameObject* panel = UiFactory::CreateObject(root->transform(), "Panel", {0, 0}, {400, 200});
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  UiImage* image = UiFactory::CreateImage(panel->transform(), "Bg", {0, 0}, {400, 200}, {1, 1, 1, 1});
  Listener* listener = root->AddComponent<Listener>();
  Animator* anim;
  FadeScene() {
    anim = root->AddComponent<Animator>();
    anim->controller = FadeController();
    anim->Awake();  // controller set after creation: start over with it
  }
  // Returns the alpha of the first rectangle drawn, which can only be the panel's image, or -1
  // when none is drawn.
  float overlayAlpha() const {
    for (auto& it : ui->overlay().items())
      if (it.kind == OverlayDrawList::Kind::Rect) return it.color.a;
    return -1;
  }
};

TEST(Animator, TriggerRunsFadeAndReportsStateTime) {
  FadeScene s;
  s.engine.RunFrames(10);
  EXPECT_TRUE(s.anim->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
  EXPECT_FLOAT_EQ(s.group->alpha, 0);
  EXPECT_EQ(s.overlayAlpha(), -1);  // faded out: not drawn

  s.anim->SetTrigger("Show");
  // 30 frames of 1/60 s are 0.5 s, half of the 1 s clip.
  s.engine.RunFrames(30, 1.0 / 60.0);  // the trigger is taken on the first of 30 frames of fade
  AnimatorStateInfo info = s.anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("FadeIn"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(s.group->alpha, info.normalizedTime, 1e-4);
  EXPECT_NEAR(s.overlayAlpha(), s.group->alpha, 1e-5);
  EXPECT_FALSE(s.anim->GetBool("Show"));  // the trigger was used up
  EXPECT_EQ(s.listener->arrived, 0);

  // 70 frames since the trigger are more than the 60 the fade takes, so the end has been passed,
  // and the event must have fired once and not again in Shown.
  s.engine.RunFrames(40);
  EXPECT_TRUE(s.anim->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
  EXPECT_FLOAT_EQ(s.group->alpha, 1);
  EXPECT_FLOAT_EQ(s.overlayAlpha(), 1);
  EXPECT_EQ(s.listener->arrived, 1);
}

TEST(Animator, GameTimeScaleZeroFreezesUnlessUnscaled) {
  FadeScene s;
  s.anim->SetTrigger("Show");
  s.engine.RunFrames(13);
  float before = s.anim->GetCurrentAnimatorStateInfo().normalizedTime;
  s.engine.clock().set_timeScale(0);
  s.engine.RunFrames(20);
  EXPECT_FLOAT_EQ(s.anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
  s.anim->unscaledTime = true;
  s.engine.RunFrames(12);
  // 12 frames of 1/60 s add 0.2 s, which is 0.2 of the 1 s clip. With the first 13 frames that is
  // still below 1, so the state is still FadeIn.
  EXPECT_NEAR(s.anim->GetCurrentAnimatorStateInfo().normalizedTime, before + 0.2f, 1e-3);
}

TEST(Animator, IntegerParameterBlendsIntoSlideFromAnyState) {
  FadeScene s;
  s.engine.RunFrames(2);
  s.anim->SetInteger("Page", 2);
  s.anim->Step(0.125f);  // halfway through the 0.25 s blend
  EXPECT_TRUE(s.anim->IsInTransition(0));
  EXPECT_TRUE(s.anim->GetNextAnimatorStateInfo(0).IsName("Slide"));
  auto* rect = s.panel->GetComponent<UiRect>();
  // Slide at 0.125 s is x = -75 and alpha 1, Hidden has alpha 0 and no x track: half blend.
  EXPECT_NEAR(s.group->alpha, 0.5f, 1e-4);
  // Only Slide moves x, so x takes its full value, -300 * 0.125 / 0.5 = -75, and is not halved by
  // the blend as alpha is.
  EXPECT_NEAR(rect->anchoredPosition.x, -75, 1e-3);
  // Slide has now run 0.625 s of its 0.5 s clip, a normalized time of 1.25, while x stays at the
  // last key.
  s.anim->Step(0.5f);
  EXPECT_FALSE(s.anim->IsInTransition(0));
  EXPECT_TRUE(s.anim->GetCurrentAnimatorStateInfo(0).IsName("Slide"));
  EXPECT_GT(s.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);  // keeps counting past the end
  EXPECT_NEAR(rect->anchoredPosition.x, -300, 1e-3);
  // The screen box is refreshed by the layout, so a frame has to run before it is read. The
  // panel's zero position is the screen centre, x = 640.
  s.engine.RunFrames(1);
  EXPECT_NEAR(rect->screenCenter().x, 640 - 300, 1e-3);
}

}  // namespace
}  // namespace tw
