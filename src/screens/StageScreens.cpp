/*
 * Builds the stage's play screens in code and ties them to the components that drive them. Build
 * runs first and creates the canvases, panels and buttons; buttons reach their handlers by method
 * name, and several components are handed direct references to the widgets they work on. Wire runs
 * later, finds objects by name or child position, and connects the run canvas and the camera
 * mover. Those names and the order in which children are created therefore form a contract:
 * renaming an object, or inserting a child ahead of a counted one, breaks the lookups.
 */
#include "screens/StageScreens.h"

#include "camera/PerspectivePan.h"
#include "construction/BridgeBuilderGUI.h"
#include "editing/DeleteBeamButton.h"
#include "editing/UndoButton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/CanvasGrid.h"
#include "screens/Alternatif_CanvasDisp.h"
#include "screens/Alternatif_RealButton1.h"
#include "screens/ButtonLabel.h"
#include "screens/AnimControl.h"
#include "screens/ColorLerp.h"
#include "screens/ExitHint.h"
#include "screens/HintFailed.h"
#include "screens/HintPicture.h"
#include "screens/HintRemind.h"
#include "screens/LerpNew1.h"
#include "screens/MoveSlowly.h"
#include "screens/Lerper2.h"
#include "screens/CanvasControl.h"
#include "screens/NewScriptBackNext.h"
#include "services/Rating/RatingScreens.h"
#include "screens/PauseSystem.h"
#include "screens/ShowInTestRun.h"
#include "screens/SingleBarHint.h"
#include "screens/StageHud.h"
#include "screens/TextControl.h"
#include "services/Language/TMP_Lean.h"
#include "services/Share/ShareButton.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {
namespace {

constexpr Color kPanel{0.07f, 0.09f, 0.13f, 0.86f};
constexpr Color kDim{0, 0, 0, 0.5f};
constexpr Color kCaption{0.68f, 0.74f, 0.82f, 1};
constexpr Color kValue{0.97f, 0.97f, 0.97f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1};
constexpr Color kGo{0.25f, 0.7f, 0.3f, 1};
// Anchors are fractions of the parent, measured from its bottom left. Offsets from a top anchor
// are therefore negative: y = -50 lies 50 units below the upper edge.
constexpr Vec2 kTop{0.5f, 1};
// The read-out sits between the material panel on the left edge and the view buttons on the
// right, at 16:9 and at 4:3 alike.
constexpr float kReadoutX = 40;
// Centred on kReadoutX, the read-out spans 40 - 380 = -340 to 40 + 380 = 420 about the middle, or
// 300 to 1060 on a canvas 1280 wide.
constexpr float kReadoutWidth = 760;
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};

// The zero position and size are placeholders: Stretch then makes the rect fill its parent,
// whatever size that has.
GameObject* Stretched(Transform& parent, const std::string& name) {
  GameObject* o = UiFactory::CreateObject(parent, name, {0, 0}, {0, 0});
  o->GetComponent<UiRect>()->Stretch();
  return o;
}

UiImage* StretchedImage(Transform& parent, const std::string& name, Color color) {
  UiImage* image = UiFactory::CreateImage(parent, name, {0, 0}, {0, 0}, color);
  image->gameObject()->GetComponent<UiRect>()->Stretch();
  return image;
}

UiText* Label(Transform& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float font,
              Color color, Vec2 anchor = {0.5f, 0.5f}) {
  UiText* t = UiFactory::CreateText(parent, name, text, at, size, font, anchor);
  t->color = color;
  return t;
}

// A null target leaves the button without a binding. That lets a missing component cost only the
// action, and lets BuildToolbar create Delete first and bind it once its handler exists.
UiButton* Button(Transform& parent, const std::string& name, const std::string& label, Vec2 at, Vec2 size,
                 Component* target, const char* method, Vec2 anchor = {0.5f, 0.5f}) {
  UiButton* b = UiFactory::CreateButton(parent, name, label, at, size, anchor);
  if (target) b->onClick.AddBinding(target, method);
  return b;
}

UiButton* PrimaryButton(Transform& parent, const std::string& name, const std::string& label, Vec2 at, Vec2 size,
                        Component* target, const char* method, Vec2 anchor = {0.5f, 0.5f}) {
  UiButton* b = Button(parent, name, label, at, size, target, method, anchor);
  b->gameObject()->GetComponent<UiImage>()->color = kGo;
  // A factory button keeps its label text as child 0, which BuildToolbar and BuildFinishPanel also
  // rely on.
  if (Transform* text = b->transform().GetChild(0)) text->gameObject()->GetComponent<UiText>()->color = kValue;
  return b;
}

/// A dimmed full-screen backdrop with a centred card: presses on it go nowhere else.
Transform& Card(Transform& panel, Vec2 size) {
  // The card goes inside the backdrop, so the panel gains a single child, number 0. Widgets the
  // caller adds to the panel come after it and draw over the card, and the counts in
  // BuildFinishPanel depend on this. The returned transform is the panel, not the card.
  UiImage* dim = StretchedImage(panel, "Backdrop", kDim);
  UiFactory::CreateImage(dim->transform(), "Card", {0, 0}, size, kPanel);
  return panel;
}

// ----- the read-out at the top -----

/// "6N_UIsetup" / 0 / 0: captions and values; child 9 is the cost the controller writes.
void BuildReadout(World& world) {
  Canvas* setup = UiFactory::CreateCanvas(world, "6N_UIsetup", {1280, 720}, 2);
  GameObject* top = Stretched(setup->transform(), "Top");
  GameObject* bar = Stretched(top->transform(), "Bar");
  Transform& b = bar->transform();
  // A read-out, not a control: presses on it reach the stage (a drag there still pans).
  UiFactory::CreateImage(b, "HudPanel", {kReadoutX, -50}, {kReadoutWidth, 92}, kPanel, kTop)->raycastTarget = false;
  auto* hud = bar->AddComponent<StageHud>();
  // The columns step by 140, the width of a label, so neighbours touch without overlapping: x =
  // -260, -120, 20 and 160. Being offsets from kReadoutX, they move along with the panel.
  const float x[] = {kReadoutX - 300, kReadoutX - 160, kReadoutX - 20, kReadoutX + 120};
  const std::string captions[] = {"Budget", "Cost", "Left", "Score"};
  UiText* values[4] = {};
  // Cost (i = 1) gets a caption but no value here, and values[1] stays null, so that its number
  // can be created later in the right place. The children count up as HudPanel 0, Budget 1 and 2,
  // the Cost caption 3, Left 4 and 5, Score 6 and 7, and the Stars caption 8, which puts CostText
  // at 9.
  for (int i = 0; i < 4; ++i) {
    Label(b, captions[i] + "Caption", captions[i], {x[i], -24}, {140, 26}, 20, kCaption, kTop);
    if (i != 1) values[i] = Label(b, captions[i] + "Value", "0", {x[i], -60}, {140, 40}, 32, kValue, kTop);
  }
  Label(b, "StarsCaption", "Stars", {kReadoutX + 270, -24}, {160, 26}, 20, kCaption, kTop);
  // Child 9: the running cost, a bare number written by the stage controller each frame.
  Label(b, "CostText", "0", {x[1], -60}, {140, 40}, 32, kValue, kTop);
  // The strip and its text come after CostText so that they do not shift it from place 9.
  UiFactory::CreateImage(b, "InfoStrip", {kReadoutX, -114}, {kReadoutWidth, 34}, kPanel, kTop)->raycastTarget = false;
  hud->thresholds.Reset(Label(b, "Thresholds", "", {kReadoutX, -114}, {kReadoutWidth - 20, 30}, 20, kValue, kTop));
  hud->budget.Reset(values[0]);
  hud->left.Reset(values[2]);
  hud->score.Reset(values[3]);

  // "CanvasButton" / 0 / 11 / 0: the bar of the budget used, coloured by the stars it earns.
  Canvas* buttons = UiFactory::CreateCanvas(world, "CanvasButton", {1280, 720}, 2);
  GameObject* panel = Stretched(buttons->transform(), "Panel");
  // Eleven empty slots fill places 0 to 10, which puts ScoreBar at 11 with the slider as its child
  // 0.
  for (int i = 0; i < 11; ++i) UiFactory::CreateObject(panel->transform(), "Slot " + std::to_string(i), {0, 0}, {0, 0});
  // This bar is on a different canvas from the read-out and lines up with it only through the
  // shared constants. The info strip, centred at -114 and 34 high, ends at -131; the bar, centred
  // at -140 and 14 high, starts at -133.
  GameObject* barHolder = UiFactory::CreateObject(panel->transform(), "ScoreBar", {kReadoutX, -140}, {kReadoutWidth, 14}, kTop);
  UiSlider* slider = UiFactory::CreateSlider(barHolder->transform(), "SliderScore", {0, 0}, {kReadoutWidth, 14}, 0, 1000);
  // The slider only displays a value: it takes no input, and its handle, child 0 of its child 2,
  // is hidden so that it reads as a plain bar.
  slider->interactable = false;
  if (GameObject* handle = ChildAt(ChildAt(slider->gameObject(), 2), 0)) handle->SetActive(false);

  // "TextCanvas" / 1: the over-budget warning, shown for a second after a beam is taken back.
  Canvas* text = UiFactory::CreateCanvas(world, "TextCanvas", {1280, 720}, 6);
  // The empty spacer holds place 0 so that the warning becomes child 1.
  UiFactory::CreateObject(text->transform(), "Spacer", {0, 0}, {0, 0});
  UiImage* warning = UiFactory::CreateImage(text->transform(), "WarningCost", {0, 130}, {640, 64}, {0.55f, 0.05f, 0.05f, 0.92f});
  warning->raycastTarget = false;
  UiFactory::CreateText(warning->transform(), "Text", "Over budget! That beam was taken back.", {0, 0}, {620, 56}, 28)->color = kValue;
  warning->gameObject()->SetActive(false);
}

// ----- the hint -----

/// The hint button with its on-strip, and the note for a stage that has no hint.
void BuildHintToggle(Transform& toolbar, Alternatif_RealButton1* hub) {
  UiButton* button = Button(toolbar, "HintButton", "Hint", {800, 48}, {150, 64}, hub, "hint_Button", kBottomLeft);
  Localized(ButtonLabel(button), "Hint");
  auto* toggle = button->gameObject()->AddComponent<SingleBarHint>();
  // One press runs three handlers in the order they were bound: the hub's hint_Button, then Call,
  // then OffCam.
  button->onClick.AddBinding(toggle, "Call");
  button->onClick.AddBinding(button->gameObject()->AddComponent<ExitHint>(), "OffCam");
  UiImage* bar = UiFactory::CreateImage(button->transform(), "On", {0, -26}, {120, 6}, kGo);
  bar->raycastTarget = false;
  toggle->Bar.Reset(bar->gameObject());
  // The note hangs from the toolbar, not from the button, so its position uses the same corner as
  // the button's: the same x, and 118 - 48 = 70 units higher.
  UiImage* note = UiFactory::CreateImage(toolbar, "NoHint", {800, 118}, {440, 52}, kPanel, kBottomLeft);
  note->raycastTarget = false;
  Localized(Label(note->transform(), "Text", "This stage has no hint yet.", {0, 0}, {420, 44}, 24, kValue), "This stage has no hint yet.");
  toggle->NoHint.Reset(note->gameObject());
  // The reset comes after Bar and NoHint are assigned, so that it has both objects to work on.
  toggle->ResetHintState();
}

/// The picture's holder: repaints the open stage's hint; the picture itself pulses.
void BuildHintPicture(World& world) {
  GameObject* holder = world.CreateObject("Hint");
  // The picture is a separate child so that it can be switched off while the holder, which carries
  // HintPicture, stays active.
  GameObject* picture = world.CreateObject("HintPicture", &holder->transform());
  picture->AddComponent<ColorLerp>();
  picture->SetActive(false);
  holder->AddComponent<HintPicture>()->picture.Reset(picture);
}

/// The failed panel's reminder: after the second fall, and every third from then on.
void BuildHintReminder(Transform& panel) {
  GameObject* remind = UiFactory::CreateObject(panel, "HintRemind", {0, 190}, {760, 60});
  auto* reminder = remind->AddComponent<HintRemind>();
  UiImage* image = UiFactory::CreateImage(remind->transform(), "Backdrop", {0, 0}, {760, 60}, {0.85f, 0.55f, 0.05f, 1});
  image->raycastTarget = false;
  UiText* line = Label(remind->transform(), "Text", "Stuck? Press Hint to see a bridge that works.", {0, 0}, {740, 50}, 26, kValue);
  Localized(line, "Stuck? Press Hint to see a bridge that works.");
  reminder->Child1.Reset(image);
  reminder->Child2.Reset(line);
  // The reset comes last because an earlier call would find Child1 and Child2 still empty.
  reminder->ResetHint();
}

// ----- the building toolbar -----

/// "SC_Brightness", under the view buttons: the panels' darkness in three steps; bars 2 and 3 show
/// the level. Its setting lives on "4N_PanelBlack".
void BuildBrightnessButton(World& world, Transform& toolbar) {
  auto* control = world.CreateObject("4N_PanelBlack")->AddComponent<CanvasControl>();
  UiButton* button = Button(toolbar, "SC_Brightness", "Brightness", {-80, -50}, {150, 56}, control, "Brightness_Button", {1, 0.5f});
  // Subtracting 2.5 centres the pair: bar 2 lands at (2 - 2.5) * 24 = -12 and bar 3 at +12. The
  // index also picks the field, and anything other than 2 goes to bar3, so a further bar needs its
  // own field and case.
  for (int i = 2; i <= 3; ++i) {
    UiImage* bar = UiFactory::CreateImage(button->transform(), "Bar" + std::to_string(i), {(i - 2.5f) * 24, -24}, {18, 6},
                                          {0.2f, 0.5f, 0.9f, 1});
    bar->raycastTarget = false;
    (i == 2 ? control->bar2 : control->bar3).Reset(bar->gameObject());
  }
}

void BuildToolbar(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "5N_TargetMoveSlowly2", {1280, 720}, 3);
  canvas->gameObject()->AddComponent<CanvasGroup>();
  GameObject* bar = Stretched(canvas->transform(), "Toolbar");
  canvas->gameObject()->AddComponent<MoveSlowly>()->Set_UI.Reset(bar);
  Transform& t = bar->transform();
  auto* hub = canvas->gameObject()->AddComponent<Alternatif_RealButton1>();
  Button(t, "PauseButton", "II  Menu", {90, 48}, {150, 64}, hub, "Menu_Button", kBottomLeft);
  // An undo press reaches the hub first and UndoButton second. The second binding has to wait
  // until the component has been added to the finished button.
  UiButton* undo = Button(t, "UndoButton", "Undo", {250, 48}, {150, 64}, hub, "Undo_Button", kBottomLeft);
  auto* undoButton = undo->gameObject()->AddComponent<UndoButton>();
  undoButton->undo.Reset(undo);
  undo->onClick.AddBinding(undoButton, "Undo");
  // Delete starts without a target because its handler lives on the button itself; Toggle is bound
  // below, after the label and face references are set.
  UiButton* del = Button(t, "DeleteButton", "Delete", {445, 48}, {220, 64}, nullptr, nullptr, kBottomLeft);
  // The grid component is looked up once, here, so it must exist before Build runs. If it is not
  // found, the button still appears but has no action.
  Button(t, "GridButton", "Grid", {640, 48}, {150, 64}, world.FindObjectOfType<CanvasGrid>(), "Klik", kBottomLeft);
  auto* deleteButton = del->gameObject()->AddComponent<DeleteBeamButton>();
  deleteButton->label.Reset(del->transform().GetChild(0)->gameObject()->GetComponent<UiText>());
  deleteButton->face.Reset(del->gameObject()->GetComponent<UiImage>());
  del->onClick.AddBinding(deleteButton, "Toggle");
  PrimaryButton(t, "PlayButton", "Play  \u2192", {-120, 54}, {200, 76}, hub, "Play_Button", kBottomRight);
  BuildHintToggle(t, hub);
  BuildBrightnessButton(world, t);
}

// ----- the display canvas -----

void BuildFailedPanel(Transform& panel, Alternatif_CanvasDisp* hub, HintFailed* hint) {
  Card(panel, {820, 300});
  Button(panel, "RetryButton", "Retry", {-265, -60}, {230, 72}, hub, "failed_Restart");
  // The hint goes on first, then the screen returns to building where the picture shows.
  UiButton* showHint = PrimaryButton(panel, "FailedHintButton", "Show hint", {0, -60}, {230, 72}, hint, "CallHint");
  Localized(ButtonLabel(showHint), "Show hint");
  showHint->onClick.AddBinding(hub, "failed_Resume");
  Button(panel, "MenuButton", "Menu", {265, -60}, {230, 72}, hub, "failed_Menu");
  BuildHintReminder(panel);
}

void BuildPausePanel(Transform& panel, Alternatif_CanvasDisp* hub) {
  Card(panel, {760, 420});
  Label(panel, "Title", "Paused", {0, 150}, {600, 60}, 44, kValue);
  Button(panel, "ResumeButton", "Resume", {-240, 50}, {220, 72}, hub, "pause_Resume");
  Button(panel, "RestartButton", "Restart", {0, 50}, {220, 72}, hub, "pause_Restart");
  Button(panel, "MenuButton", "Menu", {240, 50}, {220, 72}, hub, "pause_Menu");
  // Only the caption is made here. The volume control arrives later as "PauseMenu" with the test
  // run's objects, and Wire switches it on.
  Label(panel, "VolumeCaption", "Volume", {0, -60}, {300, 30}, 22, kCaption);
}

// The trailing numbers are child positions. Places 3 and 7 are filled in by other components, so a
// new widget belongs after the numbered ones, never between them.
void BuildFinishPanel(Transform& panel, World& world) {
  Card(panel, {960, 580});                                                                      // 0
  UiText* title = Label(panel, "Title", "Stage complete!", {0, 235}, {900, 60}, 44, kValue);  // 1
  Label(panel, "ScoreCaption", "Score", {-230, 160}, {400, 30}, 24, kCaption);                 // 2
  Label(panel, "ScoreText", "0", {-230, 110}, {400, 70}, 64, kValue);                          // 3: the controller writes it
  UiText* costLine = Label(panel, "CostLine", "", {-230, 50}, {400, 34}, 24, kCaption);        // 4
  GameObject* stars = UiFactory::CreateObject(panel, "Stars", {-230, -30}, {300, 90});        // 5
  GameObject* starObjects[3];
  // The stars sit at x = -95, 0 and 95 within their holder. Only the second and third are passed
  // to TextControl, so the first shows whenever the panel does.
  for (int i = 0; i < 3; ++i) {
    starObjects[i] = Label(stars->transform(), "Star" + std::to_string(i + 1), "\u2605", {(i - 1) * 95.0f, 0}, {90, 90}, 84, kGold)
                         ->gameObject();
  }
  UiImage* preview = UiFactory::CreateImage(panel, "Preview", {220, 60}, {400, 225}, {0.2f, 0.22f, 0.26f, 1});  // 6
  preview->raycastTarget = false;
  // 7: the previous best, written by the finish's scoring on "Leader&Score" when the panel opens.
  Label(panel, "PreviousScoreText", "", {-230, -110}, {400, 30}, 22, kCaption);
  // Five buttons of 180 at a step of 185 fill the row exactly: 5 * 180 + 4 * 5 = 920, from -460 to
  // 460. A sixth needs new widths and offsets.
  GameObject* row = UiFactory::CreateObject(panel, "Buttons", {0, -190}, {920, 72});  // 8
  auto* nav = panel.gameObject()->AddComponent<NewScriptBackNext>();
  UiButton* next = PrimaryButton(row->transform(), "NextButton", "Next Stage", {-370, 0}, {180, 68}, nav, "NextSceneAds");
  nav->txtbutton.Reset(next);
  nav->txt.Reset(next->transform().GetChild(0)->gameObject()->GetComponent<UiText>());
  Button(row->transform(), "EditButton", "Edit bridge", {-185, 0}, {180, 68}, nav, "CallBackButton");
  Button(row->transform(), "RetryButton", "Retry", {0, 0}, {180, 68}, nav, "LoadLevel");
  Button(row->transform(), "MenuButton", "Menu", {185, 0}, {180, 68}, nav, "LoadLevel2");
  Button(row->transform(), "ShareButton", "Share", {370, 0}, {180, 68}, nav, "Share");
  UiText* status = Label(panel, "ShareStatus", "", {0, -258}, {920, 48}, 18, kCaption);  // 9: two lines

  // The share object stands at the top level, outside the finish panel. Hiding the panel does not
  // switch it off, and Wire can look it up while the panel is closed.
  auto* share = world.CreateObject("Share")->AddComponent<ShareButton>();
  share->canvas.Reset(preview->gameObject());
  share->status.Reset(status);
  UiButton* open = Button(panel, "OpenFolder", "Open folder", {220, -85}, {200, 50}, share, "OpenFolder");  // 10
  // The button starts hidden, and ShareButton holds the reference through which it can be shown.
  open->gameObject()->SetActive(false);
  share->openFolderButton.Reset(open->gameObject());

  nav->RateObj.Reset(AddFinishRating(world, panel));

  // TextControl sits on the panel's own object, so activating the panel triggers its OnEnable and
  // refreshes the texts. ScoreDisp is left unset and is skipped there, because the score goes to
  // child 3 instead.
  auto* text = panel.gameObject()->AddComponent<TextControl>();
  text->NameStageDisp.Reset(title);
  text->CostDisp.Reset(costLine);
  text->Star2.Reset(starObjects[1]);
  text->Star3.Reset(starObjects[2]);
}

void BuildDisplay(World& world) {
  // Over the stage's own controls (the view buttons, the map page and the help sheet's "?"
  // too); under the help sheet, the game service screens, the language prompt and the
  // loading screen.
  Canvas* display = UiFactory::CreateCanvas(world, Names::kDCanvasDisp, {1280, 720}, 25);
  Transform& d = display->transform();
  auto* hub = display->gameObject()->AddComponent<Alternatif_CanvasDisp>();
  auto* hint = display->gameObject()->AddComponent<HintFailed>();
  // This group takes place 0, which puts the failed panel at 1, pause at 2 and finish at 3, the
  // positions Wire asks for.
  Stretched(d, "Group 0");
  GameObject* failed = Stretched(d, "FailedPanel");
  BuildFailedPanel(failed->transform(), hub, hint);
  GameObject* pause = Stretched(d, "PauseDisplay");
  BuildPausePanel(pause->transform(), hub);
  pause->SetActive(false);
  GameObject* finish = Stretched(d, "FinishPanel");
  BuildFinishPanel(finish->transform(), world);
  finish->SetActive(false);

  GameObject* animPlay = world.CreateObject("AnimPlay");
  animPlay->AddComponent<AnimControl>()->Panel.Reset(world.Find("5N_TargetMoveSlowly2"));
  world.CreateObject("PauseSystem")->AddComponent<PauseSystem>()->pauseMenu.Reset(pause);
}

/// "1N_CanvasButton2", the run's canvas: fades in on the flight to the run view and out when
/// building resumes.
void WireRunCanvasFade(World& world) {
  GameObject* canvas = world.Find("1N_CanvasButton2");
  GameObject* animPlay = world.Find("AnimPlay");
  // AnimPlay comes from BuildDisplay, while the canvas belongs to the test run. If either is
  // absent, no fade is added and the canvas keeps its own look.
  if (!canvas || !animPlay) return;
  auto* fade = canvas->AddComponent<LerpNew1>();
  // The group is fetched, not added, so this canvas must already carry a CanvasGroup, unlike
  // "2N_RealButton2", which is given one in WireRunButtons.
  fade->Panel.Reset(canvas->GetComponent<CanvasGroup>());
  fade->anim.Reset(animPlay->GetComponent<AnimControl>());
  fade->timeToMove = 0.5f;
}

/// The run-time canvas: shown only in the test run, with the way back to building.
void WireRunButtons(World& world, Alternatif_CanvasDisp* hub) {
  GameObject* run = world.Find("2N_RealButton2");
  if (!run) return;
  run->AddComponent<CanvasGroup>();
  run->AddComponent<ShowInTestRun>();
  // This shares failed_Resume with the failed panel's hint button, so a change to that handler
  // affects both ways back to building. A null hub leaves the button without an action.
  Button(run->transform(), "BackToBuild", "\u2190  Build", {250, 48}, {170, 64}, hub, "failed_Resume", kBottomLeft);
}

}  // namespace

// BuildToolbar must come before BuildDisplay, which finds the toolbar canvas by name and hands it
// to AnimControl. In the other order that reference would be empty.
void StageScreens::Build(World& world) {
  BuildReadout(world);
  BuildToolbar(world);
  BuildDisplay(world);
  BuildHintPicture(world);
}

// Call this once per Build: each call adds another back button and another fade component to the
// run canvases.
void StageScreens::Wire(Engine& engine) {
  World& world = engine.world();
  GameObject* display = world.Find(Names::kDCanvasDisp);
  auto* hub = display ? display->GetComponent<Alternatif_CanvasDisp>() : nullptr;
  WireRunButtons(world, hub);
  WireRunCanvasFade(world);
  // The test run's parts of the panels: the volume control (built hidden; the pause display
  // itself is what opens and closes) and the failed panel's line, light on the dark card.
  if (GameObject* pause = ChildAt(display, 2))
    if (Transform* menu = pause->transform().Find("PauseMenu")) menu->gameObject()->SetActive(true);
  if (GameObject* failed = ChildAt(display, 1))
    if (Transform* line = failed->transform().Find("FailedText"))
      if (auto* text = line->gameObject()->GetComponent<UiText>()) text->color = kValue;

  GameObject* cam = ChildAt(world.Find("CameraManager"), 0);
  auto* lerp = cam ? cam->GetComponent<Lerper2>() : nullptr;
  // Everything below fills in fields of the camera mover, so there is nothing left to do without
  // one. Wiring that does not concern it belongs above this return.
  if (!lerp) return;
  lerp->target1.Reset(world.Find("CameraTarget1"));
  lerp->target2.Reset(world.Find("CameraTarget2"));
  lerp->AnimTarget.Reset(world.Find("AnimPlay"));
  // This reads the reference assigned just before it, so the order matters. If "AnimPlay" is not
  // found, both fields end up empty.
  lerp->change.Reset(lerp->AnimTarget ? lerp->AnimTarget->GetComponent<AnimControl>() : nullptr);
  lerp->Builder.Reset(cam->GetComponent<BridgeBuilderGUI>());
  lerp->PanZoom.Reset(cam->GetComponent<PerspectivePan>());
  // Position 3 follows from the creation order in BuildDisplay; the finish panel is normally still
  // inactive at this point.
  lerp->FinishObj.Reset(ChildAt(display, 3));
  lerp->ScoreLeaderboard.Reset(world.Find("Leader&Score"));
  if (auto* share = world.FindObjectOfType<ShareButton>()) lerp->ShareObj.Reset(share->gameObject());
}

}  // namespace tw
