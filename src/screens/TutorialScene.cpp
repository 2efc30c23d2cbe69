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
#include "camera/CameraOrbit.h"
#include "editing/AnimDeleteBeam.h"
#include "screens/Anim_Control.h"
#include "screens/Anim_Move_UI.h"
#include "screens/Anim_UI.h"
#include "screens/BlockingUIControl.h"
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
constexpr Color kShut{0, 0, 0, 0.35f};  // what a step does not want pressed is dimmed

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
  if (n == 3) {
    // The step layer comes up before the first step begins.
    go->onClick.AddBinding(go->gameObject()->AddComponent<Anim_Move_UI>(), "To_UI");
    Localized(ButtonLabel(go), "Start");
  } else {
    Localized(ButtonLabel(go), "Next");
  }
  go->onClick.AddBinding(next, method);
  if (UiText* label = ButtonLabel(go)) label->color = kWhite;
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

/// The instruction strip above the toolbar: one text per step; the step handlers and the
/// step table name them by their place in this list.
UiRect* BuildTexts(Transform& root, Text_Tutorial_Control* texts) {
  UiImage* strip = UiFactory::CreateImage(root, "TutorStrip", {0, 140}, {860, 70}, kPanel, {0.5f, 0});
  strip->raycastTarget = false;
  Transform& s = strip->transform();
  for (const char* english : {
           "Press the red anchor on the left and drag to the lit point: a road deck.",  // 0
           "Good! Keep laying road: drag from the end of the road to the next point.",
           "One more point lights up. Keep going toward the far bank.",
           "Undo takes back the newest beam, Delete any one: press where the ring is.",
           "Delete is on: tap the first road beam to remove it.",
           "Gone! Press the red delete button again to go back to building.",  // 5
           "Put the first road beam back: from the red anchor to the lit point.",
           "Finish the road at the red anchor on the far bank.",
           "A road alone sags. Choose Steel in the material panel on the left.",
           "Steel makes the frame that holds the road up. Press Got it.",
           "Brace the road: drag from the lower left anchor up to the road.",  // 10
           "Now the same from the lower right anchor.",
           "Triangles are strong. Drag from the road down to the lit point.",
           "Close the triangle from the other side.",
           "Last beam: from the middle of the road straight down.",
           "Your bridge is ready. Press Play to test it.",  // 15
           "When the car drives, beams that carry more turn red. Press Got it.",
           "Press Run to let the car go.",
           "Drag the slider to look at your bridge from the side.",
           "Hold Gas to drive across the bridge to the flag.",
           "Off to the test run: the camera flies over to the car.",  // 20
       }) {
    UiText* line = Line(s, "Step", "", {0, 0}, {840, 64}, 21);
    Localized(line, english);
    texts->TutorText.emplace_back(line->gameObject());
    line->gameObject()->SetActive(false);
  }
  return strip->gameObject()->GetComponent<UiRect>();
}

/// The eleven blockers, each a dim cover in four panes around its opening: the building
/// area (1), then one for each thing a step wants pressed.
void BuildBlockers(Transform& root, BlockingUIControl* blockers) {
  GameObject* holder = UiFactory::CreateObject(root, "Blockers", {0, 0}, {0, 0});
  holder->GetComponent<UiRect>()->Stretch();
  for (int n = 1; n <= BlockingUIControl::kCount; ++n) {
    GameObject* block = UiFactory::CreateObject(holder->transform(), "Block" + std::to_string(n), {0, 0}, {0, 0}, {0, 0});
    for (const char* side : {"Below", "Above", "Left", "Right"}) {
      UiImage* pane = UiFactory::CreateImage(block->transform(), side, {0, 0}, {0, 0}, kShut, {0, 0});
      pane->gameObject()->GetComponent<UiRect>()->pivot = {0, 0};
    }
    block->SetActive(false);
    blockers->Block[n - 1].Reset(block);
  }
  // The building area: the stage between the material panel, the view buttons and the toolbar.
  blockers->openings[0].marginMin = {222, 112};
  blockers->openings[0].marginMax = {165, 0};
  const char* widgets[] = {nullptr, "UndoButton", "DeleteButton", "DeleteButton", "Button Steel", "MaterialGotIt",
                           "PlayButton", "ForceGotIt", "Run", nullptr, "SideLook"};
  for (int i = 1; i < BlockingUIControl::kCount; ++i)
    if (widgets[i]) blockers->openings[i].widget = widgets[i];
  blockers->openings[9].firstBeam = true;  // the delete step's beam
}

/// A step object with a "Got it" button next to the instruction strip (`at` from `anchor`).
GameObject* GotIt(Transform& steps, const char* object, const char* button, Vec2 at, Vec2 anchor, Anim_UI* handlers,
                  const char* method) {
  GameObject* o = UiFactory::CreateObject(steps, object, {0, 0}, {0, 0});
  o->GetComponent<UiRect>()->Stretch();
  UiButton* b = UiFactory::CreateButton(o->transform(), button, "Got it", at, {200, 60}, anchor);
  b->gameObject()->GetComponent<UiImage>()->color = kGo;
  Localized(ButtonLabel(b), "Got it");
  if (UiText* label = ButtonLabel(b)) label->color = kWhite;
  b->onClick.AddBinding(handlers, method);
  o->SetActive(false);
  return o;
}

/// "From_tutorial" / 0: the step objects, brought up when the intro panels end.
void BuildStepObjects(Transform& root, Anim_UI* handlers) {
  GameObject* from = UiFactory::CreateObject(root, "From_tutorial", {0, 0}, {0, 0});
  from->GetComponent<UiRect>()->Stretch();
  GameObject* steps = UiFactory::CreateObject(from->transform(), "Steps", {0, 0}, {0, 0});
  steps->GetComponent<UiRect>()->Stretch();
  Transform& t = steps->transform();
  auto marker = [&](const char* name) {
    GameObject* o = UiFactory::CreateObject(t, name, {0, 0}, {0, 0});
    o->SetActive(false);
    return o;
  };
  handlers->ObjectTutor3.Reset(marker("ObjectTutor3"));
  handlers->ObjectTutor4.Reset(marker("ObjectTutor4"));
  handlers->ObjectTutor5.Reset(marker("ObjectTutor5"));
  handlers->ObjectTutor6.Reset(marker("ObjectTutor6"));
  handlers->MaterialtTutor.Reset(marker("MaterialtTutor"));
  handlers->InsideTutor.Reset(GotIt(t, "InsideTutor", "MaterialGotIt", {0, 225}, {0.5f, 0}, handlers, "ExitMaterial"));
  handlers->PlayModeTutor.Reset(marker("PlayModeTutor"));
  handlers->ForceTutor.Reset(GotIt(t, "ForceTutor", "ForceGotIt", {0, -320}, {0.5f, 1}, handlers, "StartEngineMode"));
  handlers->StartEngineTutor.Reset(marker("StartEngineTutor"));
  handlers->MovingCameraTutor.Reset(marker("MovingCameraTutor"));
  steps->SetActive(false);
}

}  // namespace

void TutorialScene::Build(Engine& engine) {
  World& world = engine.world();
  // Over the stage's own widgets, under the pause, failed and finish panels.
  Canvas* canvas = UiFactory::CreateCanvas(world, Names::kTutorialControl, {1280, 720}, 22);
  GameObject* root = canvas->gameObject();
  Transform& r = root->transform();

  auto* snaps = root->AddComponent<SnapTutorControl>();
  // The lesson's joint points on 1A: the road's first two inner points, its third, and the
  // point under the road's middle.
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
  auto* blockers = root->AddComponent<BlockingUIControl>();
  blockers->canvas.Reset(canvas);
  auto* handlers = root->AddComponent<Anim_UI>();  // after the three it finds on its object
  handlers->TextTutor.Reset(texts);
  handlers->CamMove.Reset(world.FindObjectOfType<CameraOrbit>(true));
  steps->animUI.Reset(handlers);

  BuildBlockers(r, blockers);
  steps->strip.Reset(BuildTexts(r, texts));
  BuildStepObjects(r, handlers);
  // The delete watcher sits under the handlers' object, which it tells when the beam is gone.
  UiFactory::CreateObject(r, "DeleteWatcher", {0, 0}, {0, 0})->AddComponent<AnimDeleteBeam>();

  // The pointer: a ring that presses where a stroke starts and slides to a fainter one where
  // it ends (or taps the widget a step wants).
  int ring = Graphics::Of(engine).textures().Add(ShapeImages::Make(SpriteRenderer::Shape::Ring, 64));
  auto ringImage = [&](const char* name, float size, Color color) {
    UiImage* image = UiFactory::CreateImage(r, name, {0, 0}, {size, size}, color, {0, 0});
    image->spriteTextureId = ring;
    image->raycastTarget = false;
    image->gameObject()->SetActive(false);
    return image->gameObject()->GetComponent<UiRect>();
  };
  steps->target.Reset(ringImage("PointerEnd", 34, {kPointer.r, kPointer.g, kPointer.b, 0.7f}));
  steps->Anim_.Reset(ringImage("Pointer", 44, kPointer));

  auto* intro = root->AddComponent<Tutorial_UI_1_3>();
  intro->animControl.Reset(steps);
  BuildIntro(r, intro);
  blockers->BlockingUI(1);  // as the blockers are made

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
  // Last, so no blocker covers it.
  GameObject* skipTutor = UiFactory::CreateObject(r, "SkipTutor", {0, 0}, {0, 0});
  skipTutor->GetComponent<UiRect>()->Stretch();
  handlers->SkipTutor.Reset(skipTutor);
  UiButton* out = UiFactory::CreateButton(skipTutor->transform(), "SkipLesson", "Skip lesson", {-110, -40}, {190, 52}, {1, 1});
  Localized(ButtonLabel(out), "Skip lesson");
  out->onClick.AddBinding(root->GetComponent<TutorialSave>(), "SaveTutor");
  out->onClick.AddBinding(skip, "EndLesson");
  root->SetActive(false);
}

}  // namespace tw
