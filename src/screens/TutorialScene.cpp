#include "screens/TutorialScene.h"

#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/ShapeImages.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"
#include "screens/Anim_Control.h"
#include "screens/ButtonLabel.h"
#include "screens/SnapTutorControl.h"
#include "screens/Text_Tutorial_Control.h"
#include "screens/TutorialAutoSkip.h"
#include "screens/TutorialSave.h"
#include "screens/Tutorial_UI_1_3.h"
#include "services/Language/TMP_Lean.h"
#include "shared/Tags.h"

namespace tw {
namespace {

constexpr Color kPanel{0.07f, 0.09f, 0.13f, 0.92f};
constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr Color kGo{0.25f, 0.7f, 0.3f, 1};
constexpr Color kPointer{1.0f, 0.85f, 0.1f, 1};

UiText* Line(Transform& parent, const char* name, const std::string& text, Vec2 at, Vec2 size, float font) {
  UiText* t = UiFactory::CreateText(parent, name, text, at, size, font);
  t->color = kWhite;
  return t;
}

/// One intro panel: a dimmed screen with a card and the button on; the caller writes the lines.
Transform& IntroPanel(Transform& parent, int n, Ref<GameObject>& slot, Component* next, const char* method) {
  UiImage* dim = UiFactory::CreateImage(parent, "Intro" + std::to_string(n), {0, 0}, {0, 0}, {0, 0, 0, 0.55f});
  dim->gameObject()->GetComponent<UiRect>()->Stretch();
  Transform& t = dim->transform();
  UiFactory::CreateImage(t, "Card", {0, 0}, {820, 360}, kPanel);
  UiButton* go = UiFactory::CreateButton(t, "IntroNext", "Next", {0, -120}, {240, 70});
  go->gameObject()->GetComponent<UiImage>()->color = kGo;
  go->onClick.AddBinding(next, method);
  if (UiText* label = ButtonLabel(go)) label->color = kWhite;
  if (n == 3) {
    Localized(ButtonLabel(go), "Start");
  } else {
    Localized(ButtonLabel(go), "Next");
  }
  dim->gameObject()->SetActive(false);
  slot.Reset(dim->gameObject());
  return t;
}

UiText* Title(Transform& panel) { return Line(panel, "Title", "", {0, 110}, {780, 56}, 40); }
UiText* Body(Transform& panel, float y) { return Line(panel, "Text", "", {0, y}, {780, 40}, 26); }

void BuildIntro(Transform& root, Tutorial_UI_1_3* intro) {
  Transform& p1 = IntroPanel(root, 1, intro->Tutor1, intro, "CallTutor2");
  Localized(Title(p1), "Build a bridge!");
  Localized(Body(p1, 40), "Get the car across the gap:");
  Localized(Body(p1, 0), "draw beams between joint points, then test them.");
  Transform& p2 = IntroPanel(root, 2, intro->Tutor2, intro, "CallTutor3");
  Localized(Title(p2), "Mind the budget");
  Localized(Body(p2, 40), "Every beam costs money.");
  Localized(Body(p2, 0), "Spend less for more stars.");
  Transform& p3 = IntroPanel(root, 3, intro->Tutor3, intro, "EndTutor");
  Localized(Title(p3), "Follow the yellow pointer");
  Localized(Body(p3, 40), "Do what each step says:");
  Localized(Body(p3, 0), "the points you need light up one by one.");
}

/// The instruction strip above the toolbar: one text per step, in step order.
void BuildTexts(Transform& root, Text_Tutorial_Control* texts) {
  UiImage* strip = UiFactory::CreateImage(root, "TutorStrip", {0, 140}, {860, 70}, kPanel, {0.5f, 0});
  strip->raycastTarget = false;
  Transform& s = strip->transform();
  auto step = [&] {
    UiText* line = Line(s, "Step", "", {0, 0}, {840, 64}, 22);
    texts->TutorText.emplace_back(line->gameObject());
    line->gameObject()->SetActive(false);
    return line;
  };
  Localized(step(), "Press the red anchor on the left and drag to the lit point: a road deck.");
  Localized(step(), "Good! Keep laying road: drag from the end of the road to the next point.");
  Localized(step(), "One more point lights up. Keep going toward the far bank.");
  Localized(step(), "Finish the road at the red anchor on the far bank.");
  Localized(step(), "A road alone sags. Choose Steel in the material panel on the left.");
  Localized(step(), "Brace the road: drag from the lower left anchor up to the road.");
  Localized(step(), "Now the same from the lower right anchor.");
  Localized(step(), "Triangles are strong. Drag from the road down to the lit point.");
  Localized(step(), "Close the triangle from the other side.");
  Localized(step(), "Last beam: from the middle of the road straight down.");
  Localized(step(), "Your bridge is ready. Press Play to test it.");
  Localized(step(), "Press Run to let the car go.");
  Localized(step(), "Hold Gas to drive across the bridge to the flag.");
}

}  // namespace

void TutorialScene::Build(Engine& engine) {
  World& world = engine.world();
  // Over the stage's own widgets, under the pause, failed and finish panels.
  Canvas* canvas = UiFactory::CreateCanvas(world, Names::kTutorialControl, {1280, 720}, 22);
  GameObject* root = canvas->gameObject();
  Transform& r = root->transform();

  auto* snaps = root->AddComponent<SnapTutorControl>();
  // The lesson's joint points on 1A, opened in this order: the road's three inner points,
  // then the point under the road's middle.
  snaps->Snap1 = {{-5, 0}};
  snaps->Snap2 = {{-3, 0}};
  snaps->Snap3 = {{-1, 0}};
  snaps->Snap4 = {{-3, -2}};
  auto* texts = root->AddComponent<Text_Tutorial_Control>();
  root->AddComponent<TutorialSave>();
  auto* steps = root->AddComponent<Anim_Control>();
  steps->SnapControl.Reset(snaps);
  steps->TextTutor.Reset(texts);
  steps->canvas.Reset(canvas);
  BuildTexts(r, texts);

  UiImage* pointer = UiFactory::CreateImage(r, "Pointer", {0, 0}, {44, 44}, kPointer, {0, 0});
  pointer->spriteTextureId = Graphics::Of(engine).textures().Add(ShapeImages::Make(SpriteRenderer::Shape::Ring, 64));
  pointer->raycastTarget = false;
  pointer->gameObject()->SetActive(false);
  steps->Anim_.Reset(pointer->gameObject()->GetComponent<UiRect>());

  auto* intro = root->AddComponent<Tutorial_UI_1_3>();
  intro->animControl.Reset(steps);
  BuildIntro(r, intro);

  // The gate: an object that is always there, deciding for each stage that opens.
  GameObject* gate = world.CreateObject("TutorialAutoSkip");
  auto* skip = gate->AddComponent<TutorialAutoSkip>();
  skip->lesson.Reset(root);
  skip->levelManager.Reset(world.FindObjectOfType<LevelLoad>(true));
  GameObject* hidden = world.CreateObject("SkipButtonParent", &gate->transform());
  auto* skipButton = hidden->AddComponent<UiButton>();
  skipButton->onClick.AddBinding(skip, "EndLesson");
  skip->skipButtonParent.Reset(hidden);
  skip->skipButton.Reset(skipButton);
  hidden->SetActive(false);

  // The player's way out, always on screen during the lesson: it also counts as done.
  UiButton* out = UiFactory::CreateButton(r, "SkipLesson", "Skip lesson", {-110, -40}, {190, 52}, {1, 1});
  Localized(ButtonLabel(out), "Skip lesson");
  out->onClick.AddBinding(root->GetComponent<TutorialSave>(), "SaveTutor");
  out->onClick.AddBinding(skip, "EndLesson");
  root->SetActive(false);
}

}  // namespace tw
