// The player's loop through the real window code (offscreen GL, presses and keys sent as
// window events): menu → 1A → build with the read-out following → Play (the camera flies to
// the run view) → Run → the finish screen with score and stars → Next opens 1B; a fall → the
// failed panel → Retry → the same bridge in building; Esc → pause → menu. Results are read
// from the store and the scene; each screen is captured and its pixels checked. Two shares
// of the finish write two pictures and put the last one's path on the clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/SolutionReplay.h"
#include "app/WindowRunner.h"
#include "construction/BridgeSetup.h"
#include "editing/MaterialKind.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Desktop.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/GameData.h"
#include "progress/InteractableButton.h"
#include "progress/LevelLoad.h"
#include "progress/SavedProgress.h"
#include "progress/SolutionFile.h"
#include "editing/DeleteBeamButton.h"
#include "screens/Anim_Control.h"
#include "screens/HelpOverlay.h"
#include "screens/BlockingUIControl.h"
#include "screens/SingleBarHint.h"
#include "testrun/SingleBar.h"
#include "screens/HintRemind.h"
#include "screens/Lerper2.h"
#include "screens/SnapTutorControl.h"
#include "screens/Text_Tutorial_Control.h"
#include "screens/Tutorial_UI_1_3.h"
#include "platform/ui/UiButton.h"
#include "services/FPS_InGame.h"
#include "services/FPS_MainMenu.h"
#include "services/GameServicePanel.h"
#include "services/Language/LanguageWindow.h"
#include "services/Share/ShareButton.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "testrun/TestRunNames.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class StageLoopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
    Operations::Clear();
    root_ = std::filesystem::temp_directory_path() / ("tw-stage-loop-" + std::to_string(::getpid()));
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    cl_.headless = true;  // no sound device; the window comes next
    cl_.dataDir = (root_ / "store").string();
    InstallGame(engine_, cl_);
    engine_.GetSystem<KeyValueStore>()->SetInt("language", 1);  // the first-run prompt answered
    engine_.GetSystem<KeyValueStore>()->SetInt("WarmUp", 1);    // and the first start's warm-up done
    engine_.GetSystem<KeyValueStore>()->SetInt("Tutorial", 1);  // and the lesson on 1A done
    auto window = OpenGameWindow(engine_, true);
    ASSERT_TRUE(window);
    window_ = *window;
    engine_.input().AddSource(&script_);
  }
  void TearDown() override {
    unsetenv("TRUSSWORK_DATA");
    engine_.input().RemoveSource(&script_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  World& world() { return engine_.world(); }
  /// One frame, drawn only for a picture: the frame pacer's render interval is held off.
  void Frame() {
    for (FPS_InGame* pacer : world().FindObjectsOfType<FPS_InGame>()) pacer->set_enabled(false);
    for (FPS_MainMenu* pacer : world().FindObjectsOfType<FPS_MainMenu>()) pacer->set_enabled(false);
    Graphics::Of(engine_).set_renderInterval(drawing_ ? 1 : 100000);
    engine_.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Runs frames until `done` holds (at most `limit`); false when it never did.
  template <class F>
  bool Until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  /// This frame drawn and read back (also written next to the test's temp files).
  Image Shot(const std::string& name) {
    drawing_ = true;
    Frames(2);
    drawing_ = false;
    Image shot = Capture::ReadScreen(engine_);
    Capture::WritePng(shot, ::testing::TempDir() + name);
    return shot;
  }

  Vec2 CentreOf(const char* name) {
    engine_.GetSystem<UiSystem>()->UpdateLayout();
    GameObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<UiRect>()->screenCenter() : Vec2{};
  }
  void Pointer(InputEvent::Type type, Vec2 at) {
    window_.window->InjectPointer({InputEvent::Type::PointerMove, at});
    if (type != InputEvent::Type::PointerMove) window_.window->InjectPointer({type, at});
    Frames(1);
  }
  /// A mouse click on the named widget, where the player sees it.
  void Click(const char* name) {
    Vec2 at = CentreOf(name);
    Pointer(InputEvent::Type::PointerDown, at);
    Pointer(InputEvent::Type::PointerUp, at);
    Frames(2);
  }
  void Key(KeyCode key) {
    window_.window->InjectKey(key, true);
    Frames(1);
    window_.window->InjectKey(key, false);
    Frames(1);
  }
  /// Draws a bridge with the pointer as a player would (material keys, press, drag, release).
  void Draw(const Solution& bridge) {
    int end = ScheduleStrokes(script_, *Camera::main(engine_), bridge, engine_.clock().frameCount() + 1);
    while (engine_.clock().frameCount() <= end + 5) Frame();
  }
  Solution Shipped(const std::string& code) {
    std::string error;
    auto s = Solution::Load(GameDataDir() + "/solutions/" + code + ".json", error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Solution{};
  }
  /// Play, then Run with the gas held, until the run's screen is up.
  bool PlayAndDrive(float* highestCamera = nullptr) {
    Camera* cam = Camera::main(engine_);
    Click("PlayButton");
    float highest = cam->transform().localPosition().y;
    bool started = Until([&] {
      highest = std::max(highest, cam->transform().localPosition().y);
      return BridgeSetup::Instance->OnOff2;
    }, 240);
    if (!started) return false;
    Until([&] {
      highest = std::max(highest, cam->transform().localPosition().y);
      return !cam->gameObject()->GetComponent<Lerper2>()->enabled();
    }, 240);
    if (highestCamera) *highestCamera = highest;
    Click(TestRunNames::kRunIndicator);
    Pointer(InputEvent::Type::PointerDown, CentreOf("Gas"));  // held
    bool ended = Until([&] { return PanelShown(1) || PanelShown(3); }, 40 * 60);
    Pointer(InputEvent::Type::PointerUp, CentreOf("Gas"));
    return ended;
  }
  bool PanelShown(int index) {
    GameObject* p = ChildAt(world().Find(Names::kDCanvasDisp), index);
    return p && p->activeSelf();
  }
  LevelLoad* Loader() { return world().FindObjectOfType<LevelLoad>(); }
  bool StageReady(const std::string& code) {
    LevelLoad* l = Loader();
    return l && !l->isLoading() && l->stageCode() == code && BridgeSetup::Instance;
  }
  std::string Text(const char* name) {
    GameObject* o = world().Find(name);
    return o ? o->GetComponent<UiText>()->text : std::string("(none)");
  }
  /// How much the colour at a screen point differs between two pictures (0 … 765).
  static int ColourChange(const Image& a, const Image& b, Vec2 at) {
    Color32 x = a.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    Color32 y = b.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
  }
  /// Where the middle of a solution's beam is seen, on the hint picture's plane.
  Vec2 HintPointOf(const Solution::Stroke& beam) {
    Vec2 mid = (beam.from + beam.to) * 0.5f;
    Vec3 at = Camera::main(engine_)->WorldToScreenPoint({mid.x, mid.y, -0.15f});
    return {at.x, at.y};
  }
  /// How bright the picture is at a widget's centre (0 … 255).
  static int Brightness(const Image& shot, Vec2 at) {
    Color32 c = shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return (c.r + c.g + c.b) / 3;
  }
  /// Pixels in a box around `at` that are gold (a filled star).
  static int GoldPixels(const Image& shot, Vec2 at, int half) {
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
        Color32 c = shot.GetPixel(x, y);
        n += c.r > 200 && c.g > 150 && c.b < 90 ? 1 : 0;
      }
    return n;
  }

  /// Opens `code` straight from the command line for a player who has not done the lesson.
  void OpenBeforeTheLesson(const char* code) {
    engine_.GetSystem<KeyValueStore>()->SetInt("Tutorial", 0);
    cl_.stage = code;
    LoadStartScene(engine_, cl_);
    ASSERT_TRUE(Until([&] { return StageReady(code); }, 60));
  }
  /// Past the intro panels: the road's first three beams drawn, Undo, then Delete pressed.
  void PlayTheLessonToItsDeleteStep() {
    Frames(5);
    for (int panel = 1; panel <= 3; ++panel) Click("IntroNext");
    const auto bridge = Shipped("1A");
    Solution road;
    road.beams.assign(bridge.beams.begin(), bridge.beams.begin() + 3);
    Draw(road);
    Frames(20);
    Click("UndoButton");
    Click("DeleteButton");
  }

  std::filesystem::path root_;
  CommandLine cl_;
  Engine engine_;
  GameWindow window_;
  ScriptedInput script_;
  bool drawing_ = false;  // nobody watches between the checks: draw only for a picture
};

TEST_F(StageLoopWindow, MenuToAFinishWithScoreAndStarsThenNextOpensTheFollowingStage) {
  LoadStartScene(engine_, cl_);
  ASSERT_EQ(engine_.scenes().activeScene(), "Menu");
  Frames(10);
  Click("Card A");
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 600)) << "1A opens from the menu";
  Frames(30);
  EXPECT_EQ(Text("CostText"), "0");
  EXPECT_EQ(Text("ScoreValue"), "1500");

  Draw(Shipped("1A"));
  EXPECT_EQ(Text("CostText"), "2131");
  EXPECT_EQ(Text("ScoreValue"), "434");
  EXPECT_EQ(BridgeSetup::Instance->TotalStar, 3);
  // One more girder costs too much for three stars; the Undo button takes it back.
  Solution extra;
  extra.stage = "1A";
  extra.beams.push_back({"steel1", {-5, 2}, {-3, 2}});
  Draw(extra);
  Frames(2);
  EXPECT_EQ(Text("CostText"), "2331");
  EXPECT_EQ(BridgeSetup::Instance->TotalStar, 2);
  Image building = Shot("tw-loop-building.png");
  Click("UndoButton");
  Frames(2);
  EXPECT_EQ(Text("CostText"), "2131");
  EXPECT_EQ(BridgeSetup::Instance->TotalStar, 3);

  float highest = 0;
  ASSERT_TRUE(PlayAndDrive(&highest));
  EXPECT_GT(highest, 4.5f) << "the camera flew up to the run view (y 5 on 1A)";
  ASSERT_TRUE(PanelShown(3)) << "the car reached the finish";
  Frames(5);
  Image finish = Shot("tw-loop-finish.png");
  EXPECT_EQ(Text("ScoreText"), "434");
  EXPECT_EQ(Camera::main(engine_)->gameObject()->GetComponent<Lerper2>()->finishDisplays, 1);
  SavedProgress saved = SavedProgress::Of(engine_);
  EXPECT_EQ(saved.Stars("1A"), 3);
  EXPECT_EQ(saved.Score("1A"), 434);
  // The finish card is drawn over the dimmed stage, with three gold stars on it.
  Vec2 stars = CentreOf("Stars");
  EXPECT_GT(GoldPixels(finish, stars, 100), 1500) << "three big stars";
  Color32 card = finish.GetPixel(640, 520);
  EXPECT_LT(card.r + card.g + card.b, 150) << "the dark finish card";
  Color32 before = building.GetPixel(640, 520);
  EXPECT_GT(before.r + before.g + before.b, 300) << "the light sky there while building";

  // Two shares write two pictures; the clipboard holds the last one's path.
  auto* share = world().FindObjectOfType<ShareButton>();
  ASSERT_NE(share, nullptr);
  EXPECT_NE(share->previewTexture, 0) << "the finish preview is shown";
  Click("ShareButton");
  Frames(2);
  std::string first = share->lastPath;
  Click("ShareButton");
  Frames(2);
  std::set<std::string> pictures;
  for (auto& entry : std::filesystem::directory_iterator(root_ / "cache" / "trusswork"))
    if (entry.path().filename().string().starts_with("trusswork-")) pictures.insert(entry.path().string());
  EXPECT_EQ(pictures.size(), 2u);
  EXPECT_TRUE(pictures.count(first) && pictures.count(share->lastPath) && first != share->lastPath);
  EXPECT_EQ(Desktop::ClipboardText(), share->lastPath);
  EXPECT_NE(Text("ShareStatus").find("clipboard"), std::string::npos) << Text("ShareStatus");
  EXPECT_NE(Text("ShareStatus").find("stage 1A: First crossing"), std::string::npos) << "the stage's own subject";
  Shot("tw-loop-shared.png");
  auto picture = Capture::LoadImage(share->lastPath);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1280);
  Color32 sky = picture->GetPixel(640, 520);
  EXPECT_GT(sky.r + sky.g + sky.b, 300) << "the stage alone, without the dark finish card";

  // "Edit bridge" goes back to building with the bridge kept; a second finish opens the
  // finish screen once more, with the preview let go in between.
  Click("EditButton");
  EXPECT_FALSE(PanelShown(3));
  EXPECT_EQ(share->previewTexture, 0) << "the preview is let go with the panel";
  ASSERT_TRUE(Until([&] { return !BridgeSetup::Instance->OnOff2; }, 10));
  EXPECT_EQ(BridgeSetup::Instance->GetAllBeams().size(), 9u);
  Frames(90);  // the vehicles' finish flags are cleared a second after the return
  ASSERT_TRUE(PlayAndDrive());
  ASSERT_TRUE(PanelShown(3));
  EXPECT_EQ(Camera::main(engine_)->gameObject()->GetComponent<Lerper2>()->finishDisplays, 2);

  Click("NextButton");
  ASSERT_TRUE(Until([&] { return StageReady("1B"); }, 600)) << "Next opens 1B";
  Frames(10);
  EXPECT_FALSE(PanelShown(3));
  EXPECT_FALSE(BridgeSetup::Instance->OnOff2);
  EXPECT_EQ(Text("CostText"), "0");
  Image next = Shot("tw-loop-next.png");
  EXPECT_LT(GoldPixels(next, stars, 100), 200) << "no finish card on the new stage";
}

TEST_F(StageLoopWindow, AFallShowsTheFailedPanelAndRetryGivesTheSameBridgeBack) {
  cl_.stage = "1A";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 60));
  Frames(30);
  Solution half;
  half.stage = "1A";
  half.beams.push_back({"road", {-7, 0}, {-5, 0}});
  half.beams.push_back({"road", {-5, 0}, {-3, 0}});
  Draw(half);
  ASSERT_EQ(BridgeSetup::Instance->GetAllBeams().size(), 2u);
  float cost = BridgeSetup::Instance->FinalCost;
  // Delete mode shows on its button (red, "Done deleting") and ends with a second press.
  Click("DeleteButton");
  Image deleting = Shot("tw-loop-delete.png");
  Vec2 del = CentreOf("DeleteButton");
  Color32 red = deleting.GetPixel(static_cast<int>(del.x) - 90, static_cast<int>(del.y) + 20);
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 100);
  Click("DeleteButton");

  ASSERT_TRUE(PlayAndDrive());
  ASSERT_TRUE(PanelShown(1)) << "the car fell";
  Image failed = Shot("tw-loop-failed.png");
  Vec2 retry = CentreOf("RetryButton");
  Color32 face = failed.GetPixel(static_cast<int>(retry.x), static_cast<int>(retry.y) + 20);
  EXPECT_GT(face.r + face.g + face.b, 600) << "the light Retry button on the dark card";

  Click("RetryButton");
  EXPECT_FALSE(PanelShown(1)) << "the failed panel closes";
  ASSERT_TRUE(Until([&] { return !BridgeSetup::Instance->OnOff2; }, 10));
  Camera* cam = Camera::main(engine_);
  ASSERT_TRUE(Until([&] { return !cam->gameObject()->GetComponent<Lerper2>()->enabled(); }, 240));
  EXPECT_NEAR(cam->transform().localPosition().y, 0, 0.1f) << "back at the building view";
  EXPECT_EQ(BridgeSetup::Instance->GetAllBeams().size(), 2u);
  EXPECT_FLOAT_EQ(BridgeSetup::Instance->FinalCost, cost);
  Image back = Shot("tw-loop-retry.png");
  EXPECT_GT(back.GetPixel(static_cast<int>(CentreOf("PlayButton").x), static_cast<int>(CentreOf("PlayButton").y)).g, 150)
      << "the green Play button is back";
}

TEST_F(StageLoopWindow, EscapePausesAndThePauseMenuLeadsToTheMenu) {
  cl_.stage = "1A";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 60));
  Frames(10);
  Key(KeyCode::Escape);
  EXPECT_TRUE(PanelShown(2));
  EXPECT_EQ(engine_.clock().timeScale(), 0);
  Image paused = Shot("tw-loop-pause.png");
  Vec2 resume = CentreOf("ResumeButton");
  Color32 face = paused.GetPixel(static_cast<int>(resume.x), static_cast<int>(resume.y) + 20);
  EXPECT_GT(face.r + face.g + face.b, 600);
  Key(KeyCode::Escape);  // and resumes
  EXPECT_FALSE(PanelShown(2));
  EXPECT_EQ(engine_.clock().timeScale(), 1);

  Click("PauseButton");  // the toolbar's way to the same screen
  EXPECT_TRUE(PanelShown(2));
  Click("MenuButton");
  Frames(3);
  EXPECT_EQ(engine_.scenes().activeScene(), "Menu");
  EXPECT_EQ(engine_.clock().timeScale(), 1);
}

TEST_F(StageLoopWindow, TheHintButtonShowsTheShippedBridgeOverTheGrid) {
  cl_.stage = "1A";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 60));
  Frames(10);
  Image off = Shot("tw-loop-hint-off.png");
  Click("HintButton");
  Image on = Shot("tw-loop-hint-on.png");
  // Each beam of the shipped solution shows as a pulsing coloured bar over the light grid.
  int changed = 0, beams = 0;
  for (const auto& beam : Shipped("1A").beams) {
    Vec2 at = HintPointOf(beam);
    changed += ColourChange(off, on, at) > 60 ? 1 : 0;
    ++beams;
    if (beam.kind == "road") {
      Color32 b = on.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_GT(b.r, b.b + 40) << "a road beam is orange (" << beam.from.x << ", " << beam.from.y << ")";
    }
  }
  EXPECT_EQ(changed, beams) << "every beam of the hint is seen";
  Click("HintButton");
  Image again = Shot("tw-loop-hint-off-again.png");
  EXPECT_LT(ColourChange(off, again, HintPointOf(Shipped("1A").beams[0])), 20) << "a second press hides it";
}

/// A stage without a shipped solution (1A's left out of a linked copy of the game's data):
/// the Hint button shows the note that there is none, and nothing over the grid.
TEST_F(StageLoopWindow, AStageWithoutASolutionSaysSoWhenHintIsPressed) {
  namespace fs = std::filesystem;
  fs::path shipped = GameDataDir(), data = root_ / "data";
  fs::create_directories(data / "solutions");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "solutions") fs::create_symlink(entry.path(), data / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "solutions"))
    if (entry.path().filename() != "1A.json") fs::create_symlink(entry.path(), data / "solutions" / entry.path().filename());
  const auto bridge = Shipped("1A");
  setenv("TRUSSWORK_DATA", data.c_str(), 1);
  cl_.stage = "1A";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 60));
  Frames(10);
  Image off = Shot("tw-loop-nohint-off.png");
  Click("HintButton");
  Image on = Shot("tw-loop-nohint-on.png");
  GameObject* note = world().FindIncludingInactive("NoHint");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->activeInHierarchy());
  EXPECT_EQ(note->transform().Find("Text")->gameObject()->GetComponent<UiText>()->text, "This stage has no hint yet.");
  // The note's panel is drawn where it stands; the grid under the bridge's place is as before.
  auto* rect = note->GetComponent<UiRect>();
  Vec2 c = rect->screenCenter();
  int changed = 0;
  for (int dx = -150; dx <= 150; dx += 10) changed += ColourChange(off, on, c + Vec2{float(dx), 20}) > 60 ? 1 : 0;
  EXPECT_GT(changed, 20) << "the note's panel shows";
  for (const auto& beam : bridge.beams)
    EXPECT_LT(ColourChange(off, on, HintPointOf(beam)), 20) << "no picture at (" << beam.from.x << ", " << beam.from.y << ")";
  Click("HintButton");
  EXPECT_FALSE(note->activeInHierarchy()) << "a second press hides the note";
  unsetenv("TRUSSWORK_DATA");  // also in TearDown, should a check above stop the test
}

Vec2 ScreenPointOf(Camera& cam, Vec2 plane) {
  Vec3 s = cam.WorldToScreenPoint({plane.x, plane.y, 0});
  return {s.x, s.y};
}

/// The blocker showing, checked to be the only one: 0 when none shows.
int ShownBlocker(World& world) {
  auto* blockers = world.FindObjectOfType<BlockingUIControl>();
  if (!blockers) return 0;
  int shown = 0, count = 0;
  for (int n = 1; n <= BlockingUIControl::kCount; ++n)
    if (blockers->Block[n - 1] && blockers->Block[n - 1]->activeInHierarchy()) shown = n, ++count;
  EXPECT_LE(count, 1) << "one blocker at a time";
  return shown;
}

/// Yellow pixels of the pointer's ring within `half` of `at` (the fainter end ring's too
/// when `faint`).
int RingPixels(const Image& shot, Vec2 at, int half, bool faint = false) {
  int n = 0;
  for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
    for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
      Color32 c = shot.GetPixel(x, y);
      n += faint ? c.r > 170 && c.g > 140 && c.b + 60 < c.r : c.r > 200 && c.g > 170 && c.b < 80;
    }
  return n;
}

/// The lesson on 1A from a store without it, played with the pointer through the window:
/// the intro panels; three road beams, one opened point at a time; Undo; Delete, a tap on
/// the first beam, Delete again; the road again to the far bank; Steel chosen and explained;
/// the two triangles; Play; the camera swung with the slider; the load colours explained;
/// Run and the gas to the finish. Each instruction shows in order with exactly one blocker,
/// and what a step does not want pressed is really shut (presses there reach nothing). The
/// lesson is then recorded, the first map's seven other stages open, and 1A opens without it.
TEST_F(StageLoopWindow, TheLessonOn1ATeachesTheBridgeStepByStepAndIsRecorded) {
  auto* store = engine_.GetSystem<KeyValueStore>();
  store->SetInt("Tutorial", 0);
  LoadStartScene(engine_, cl_);
  Frames(5);
  GameObject* cardB = world().Find("Card B");
  ASSERT_NE(cardB, nullptr);
  EXPECT_FALSE(cardB->GetComponent<UiButton>()->interactable) << "1B waits for the lesson";
  for (const char* card : {"Card B", "Card E", "Card H"})
    EXPECT_EQ(world().Find(card)->GetComponent<InteractableButton>()->LockedText->text, "Lesson first") << card;
  Click("Card A");
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 600));
  Frames(5);
  auto* steps = world().FindObjectOfType<Anim_Control>();
  auto* texts = world().FindObjectOfType<Text_Tutorial_Control>();
  auto* locks = world().FindObjectOfType<SnapTutorControl>();
  ASSERT_TRUE(steps && texts && locks) << "the lesson runs on 1A";
  auto* intro = world().FindObjectOfType<Tutorial_UI_1_3>();
  for (int panel = 1; panel <= 3; ++panel) {
    EXPECT_EQ(intro->Shown(), panel);
    EXPECT_EQ(texts->Shown(), -1) << "no instruction under the intro panels";
    Click("IntroNext");
  }
  EXPECT_EQ(intro->Shown(), 0);
  EXPECT_TRUE(world().Find("Steps")) << "the step layer is up";
  EXPECT_EQ(texts->Shown(), 0);
  EXPECT_EQ(ShownBlocker(world()), 1);
  EXPECT_TRUE(locks->IsOpen({-5, 0}));
  EXPECT_FALSE(locks->IsOpen({-3, 0}));
  EXPECT_FALSE(locks->IsOpen({-3, -2}));
  // Caught on its way: the ring between the anchor and the fainter ring on the lit point.
  Vec2 anchor = ScreenPointOf(*Camera::main(engine_), {-7, 0}), lit = ScreenPointOf(*Camera::main(engine_), {-5, 0});
  ASSERT_TRUE(Until([&] {
    float x = steps->Anim_->screenCenter().x;
    return x > anchor.x + (lit.x - anchor.x) * 0.3f && x < anchor.x + (lit.x - anchor.x) * 0.6f;
  }, 200));
  Image first = Shot("tw-lesson-step1.png");
  EXPECT_GT(RingPixels(first, steps->Anim_->screenCenter(), 24), 20) << "the pointer on its way";
  EXPECT_GT(RingPixels(first, lit, 20, true), 10) << "the stroke's end ringed";

  // While building, the toolbar is shut: Delete and Hint take no press.
  Click("DeleteButton");
  EXPECT_FALSE(world().FindObjectOfType<DeleteBeamButton>()->on) << "Delete is shut";
  Click("HintButton");
  EXPECT_FALSE(world().FindObjectOfType<SingleBarHint>()->Active) << "Hint is shut";
  GameObject* pane = engine_.GetSystem<UiSystem>()->ObjectAt(CentreOf("UndoButton"));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->transform().parent()->gameObject()->name(), "Block1") << "the press lands on the blocker";

  // A beam to a point not opened yet is not taken.
  auto draw = [&](const char* kind, Vec2 from, Vec2 to) {
    Solution one;
    one.beams.push_back({kind, from, to});
    Draw(one);
    Frames(20);
  };
  auto beams = [&] { return BridgeSetup::Instance->GetAllBeams().size(); };
  draw("road", {-7, 0}, {-3, 0});
  EXPECT_EQ(beams(), 0u);
  EXPECT_EQ(texts->Shown(), 0);

  // The panel is shut, and so are its keys: 2 leaves the road chosen.
  Key(KeyCode::Alpha2);
  EXPECT_EQ(Materials::Selected(*BridgeSetup::Instance), MaterialKind::Road) << "the material keys are shut with the panel";
  Materials::Select(*BridgeSetup::Instance, MaterialKind::Steel1);  // however it came about
  draw("steel1", {-7, 0}, {-5, 0});
  EXPECT_EQ(beams(), 0u) << "the asked beam, in the asked material";
  Materials::Select(*BridgeSetup::Instance, MaterialKind::Road);
  const auto bridge = Shipped("1A");
  auto ctrlZ = [&] {
    window_.window->InjectKey(KeyCode::LeftControl, true);
    Key(KeyCode::Z);
    window_.window->InjectKey(KeyCode::LeftControl, false);
    Frames(3);
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts->Shown(), i) << "road beam " << i + 1;
    draw("road", bridge.beams[i].from, bridge.beams[i].to);
    EXPECT_EQ(beams(), static_cast<size_t>(i + 1));
    if (i == 0) {
      ctrlZ();
      EXPECT_EQ(beams(), 1u) << "Ctrl + Z is Undo's shortcut: shut with it";
    }
  }

  // Undo: only the Undo button is open.
  EXPECT_EQ(texts->Shown(), 3);
  EXPECT_EQ(ShownBlocker(world()), 2);
  Frames(30);
  Image undo = Shot("tw-lesson-undo.png");
  EXPECT_GT(Brightness(undo, CentreOf("UndoButton")), Brightness(undo, CentreOf("DeleteButton")) + 40)
      << "Undo in the light, the rest dimmed";
  draw("road", {-1, 0}, {1, 0});
  EXPECT_EQ(beams(), 3u) << "the stage is shut during the undo step";
  Click("UndoButton");
  Frames(3);
  EXPECT_EQ(beams(), 2u);
  EXPECT_EQ(texts->Shown(), 3);
  EXPECT_EQ(ShownBlocker(world()), 3) << "now Delete";
  EXPECT_FALSE(locks->IsOpen({-5, 0})) << "every point closed";

  // Delete: on, a tap on the first beam (the second is shut), off again.
  Click("DeleteButton");
  EXPECT_EQ(texts->Shown(), 4);
  EXPECT_EQ(ShownBlocker(world()), 10);
  Camera* cam = Camera::main(engine_);
  Vec2 second = ScreenPointOf(*cam, {-4, 0}), firstBeam = ScreenPointOf(*cam, {-6, 0});
  Pointer(InputEvent::Type::PointerDown, second);
  Pointer(InputEvent::Type::PointerUp, second);
  Frames(20);
  EXPECT_EQ(beams(), 2u) << "only the first beam can be tapped";
  Frames(30);
  Image deleting = Shot("tw-lesson-delete.png");
  EXPECT_GT(RingPixels(deleting, firstBeam, 40), 20) << "the pointer taps the first beam";
  Pointer(InputEvent::Type::PointerDown, firstBeam);
  Pointer(InputEvent::Type::PointerUp, firstBeam);
  ASSERT_TRUE(Until([&] { return texts->Shown() == 5; }, 60)) << "the watcher sees the beam gone";
  EXPECT_EQ(beams(), 1u);
  EXPECT_EQ(ShownBlocker(world()), 4);
  Click("DeleteButton");
  EXPECT_FALSE(world().FindObjectOfType<DeleteBeamButton>()->on);
  EXPECT_EQ(texts->Shown(), 6);
  EXPECT_EQ(ShownBlocker(world()), 1);
  EXPECT_TRUE(steps->FirstComplete);

  // The road again, to the far bank.
  draw("road", bridge.beams[0].from, bridge.beams[0].to);
  EXPECT_EQ(texts->Shown(), 7);
  draw("road", bridge.beams[2].from, bridge.beams[2].to);
  EXPECT_EQ(texts->Shown(), 7);
  draw("road", bridge.beams[3].from, bridge.beams[3].to);
  EXPECT_EQ(beams(), 4u);

  // Steel, clicked in the panel, then explained.
  EXPECT_EQ(texts->Shown(), 8);
  EXPECT_EQ(ShownBlocker(world()), 5);
  Click("Button Steel");
  EXPECT_EQ(texts->Shown(), 9);
  EXPECT_EQ(ShownBlocker(world()), 6);
  Click("MaterialGotIt");
  EXPECT_TRUE(steps->MaterialOK);
  EXPECT_EQ(ShownBlocker(world()), 1);
  Key(KeyCode::Alpha1);
  EXPECT_EQ(Materials::Selected(*BridgeSetup::Instance), MaterialKind::Steel1)
      << "1 would choose the road, whose beams this step takes back: shut with the panel";
  for (size_t i = 4; i < bridge.beams.size(); ++i) {
    EXPECT_EQ(texts->Shown(), static_cast<int>(i + 6)) << "steel beam " << i - 3;
    draw("steel1", bridge.beams[i].from, bridge.beams[i].to);
    EXPECT_EQ(beams(), i + 1);
  }

  // Play, the flight, the camera swung with the slider.
  EXPECT_EQ(texts->Shown(), 15);
  EXPECT_EQ(ShownBlocker(world()), 7);
  EXPECT_EQ(store->GetInt("Tutorial", -1), 0) << "not done before the finish";
  Click("PlayButton");
  EXPECT_EQ(texts->Shown(), 20);
  EXPECT_EQ(ShownBlocker(world()), 1);
  ASSERT_TRUE(Until([&] { return texts->Shown() == 18; }, 6 * 60)) << "the camera step after the flight";
  EXPECT_EQ(ShownBlocker(world()), 11);
  ASSERT_TRUE(BridgeSetup::Instance->OnOff2);
  Frames(30);
  Shot("tw-lesson-camera.png");
  Click("Run");
  EXPECT_FALSE(world().FindObjectOfType<SingleBar>()->Active) << "Run is shut until its step";
  auto swing = [&] {
    Vec2 slider = CentreOf("SideLook");
    Pointer(InputEvent::Type::PointerDown, slider);
    for (int i = 1; i <= 6; ++i) Pointer(InputEvent::Type::PointerMove, slider + Vec2{25.0f * i, 0});
    Pointer(InputEvent::Type::PointerUp, slider + Vec2{150, 0});
    Frames(3);
  };
  swing();
  EXPECT_EQ(texts->Shown(), 16) << "the load colours";
  EXPECT_EQ(ShownBlocker(world()), 8);
  Frames(20);
  Shot("tw-lesson-forces.png");
  Click("ForceGotIt");
  EXPECT_EQ(texts->Shown(), 17);
  EXPECT_EQ(ShownBlocker(world()), 9);

  // Run; back to building from there starts the test run's steps again from Play.
  Click("Run");
  EXPECT_EQ(texts->Shown(), 19);
  EXPECT_EQ(ShownBlocker(world()), 0) << "the pedals and the run's screens are free";
  Click("BackToBuild");
  ASSERT_TRUE(Until([&] { return texts->Shown() == 15; }, 60)) << "Play again";
  EXPECT_EQ(ShownBlocker(world()), 7);
  ASSERT_TRUE(Until([&] { return !cam->gameObject()->GetComponent<Lerper2>()->enabled(); }, 240));
  Click("PlayButton");
  ASSERT_TRUE(Until([&] { return texts->Shown() == 18; }, 6 * 60)) << "the camera step again";
  swing();
  EXPECT_EQ(texts->Shown(), 16) << "the load colours again";
  Click("ForceGotIt");
  Click("Run");
  EXPECT_EQ(texts->Shown(), 19);
  Pointer(InputEvent::Type::PointerDown, CentreOf("Gas"));  // held
  bool ended = Until([&] { return PanelShown(1) || PanelShown(3); }, 40 * 60);
  Pointer(InputEvent::Type::PointerUp, CentreOf("Gas"));
  ASSERT_TRUE(ended);
  ASSERT_TRUE(PanelShown(3)) << "the lesson's bridge carries the car";
  Frames(5);
  EXPECT_EQ(store->GetInt("Tutorial", -1), 1);
  EXPECT_TRUE(steps->Done);
  EXPECT_FALSE(world().Find(Names::kTutorialControl)) << "the lesson's screens are gone";

  Click("MenuButton");
  ASSERT_TRUE(Until([&] { return engine_.scenes().activeScene() == "Menu"; }, 60));
  Frames(5);
  for (const char* card : {"Card B", "Card C", "Card D", "Card E", "Card F", "Card G", "Card H"})
    EXPECT_TRUE(world().Find(card)->GetComponent<UiButton>()->interactable) << card << " opens after the lesson";
  Click("Card A");
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 600));
  Frames(5);
  EXPECT_FALSE(world().Find(Names::kTutorialControl)) << "a second start has no lesson";
}

/// Leaving 1A in the middle of the lesson (delete mode on, every point closed, a blocker
/// over all but one beam) leaves nothing half done: the store still offers the lesson, and
/// the next start of 1A begins it afresh from the first intro panel with its first locks.
TEST_F(StageLoopWindow, LeavingInTheMiddleOfTheLessonStartsItAfreshNextTime) {
  auto* store = engine_.GetSystem<KeyValueStore>();
  OpenBeforeTheLesson("1A");
  PlayTheLessonToItsDeleteStep();
  auto* texts = world().FindObjectOfType<Text_Tutorial_Control>();
  ASSERT_EQ(texts->Shown(), 4) << "in the delete step";
  ASSERT_EQ(ShownBlocker(world()), 10);

  Key(KeyCode::Escape);
  Click("MenuButton");
  ASSERT_TRUE(Until([&] { return engine_.scenes().activeScene() == "Menu"; }, 60));
  Frames(5);
  EXPECT_EQ(store->GetInt("Tutorial", -1), 0);
  EXPECT_EQ(world().Find("Card B")->GetComponent<InteractableButton>()->LockedText->text, "Lesson first");
  Click("Card A");
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 600));
  Frames(5);
  EXPECT_EQ(world().FindObjectOfType<Tutorial_UI_1_3>()->Shown(), 1) << "from the first intro panel";
  texts = world().FindObjectOfType<Text_Tutorial_Control>();
  EXPECT_EQ(texts->Shown(), -1);
  EXPECT_EQ(world().FindObjectOfType<Anim_Control>()->ChangeAnim, 0);
  EXPECT_FALSE(world().Find("Steps")) << "no step object left over";
  EXPECT_EQ(ShownBlocker(world()), 1);
  EXPECT_FALSE(world().FindObjectOfType<DeleteBeamButton>()->on);
  EXPECT_EQ(BridgeSetup::Instance->GetAllBeams().size(), 0u);
  for (int panel = 1; panel <= 3; ++panel) Click("IntroNext");
  auto* locks = world().FindObjectOfType<SnapTutorControl>();
  EXPECT_TRUE(locks->IsOpen({-5, 0})) << "the first step's point";
  EXPECT_FALSE(locks->IsOpen({-3, 0}));
  EXPECT_EQ(texts->Shown(), 0);
}

/// The lesson's skip button, and a stage other than 1A, leave every joint point open.
TEST_F(StageLoopWindow, SkippingTheLessonOpensEveryJointPoint) {
  OpenBeforeTheLesson("1A");
  Frames(5);
  auto* locks = world().FindObjectOfType<SnapTutorControl>();
  ASSERT_NE(locks, nullptr);
  EXPECT_FALSE(locks->IsOpen({-3, 0}));
  Click("SkipLesson");
  EXPECT_FALSE(world().Find(Names::kTutorialControl));
  for (Vec2 at : {Vec2{-5, 0}, Vec2{-3, 0}, Vec2{-1, 0}, Vec2{-3, -2}, Vec2{-6, 3}}) EXPECT_TRUE(locks->IsOpen(at)) << at.x << ", " << at.y;
  EXPECT_EQ(engine_.GetSystem<KeyValueStore>()->GetInt("Tutorial", -1), 1) << "skipped counts as seen";
}

/// Skipped in its delete step, the lesson leaves delete mode and opens every point.
TEST_F(StageLoopWindow, SkippingInTheDeleteStepEndsDeleteMode) {
  OpenBeforeTheLesson("1A");
  PlayTheLessonToItsDeleteStep();
  auto* deleting = world().FindObjectOfType<DeleteBeamButton>();
  ASSERT_TRUE(deleting->on);
  Click("SkipLesson");
  EXPECT_FALSE(deleting->on);
  EXPECT_FALSE(world().Find(Names::kTutorialControl));
  auto* locks = world().FindObjectOfType<SnapTutorControl>(true);
  for (Vec2 at : {Vec2{-5, 0}, Vec2{-3, -2}, Vec2{-6, 3}}) EXPECT_TRUE(locks->IsOpen(at)) << at.x << ", " << at.y;
  Solution steel;
  steel.beams.push_back({"steel1", {-7, -2}, {-3, -2}});
  Draw(steel);
  EXPECT_EQ(BridgeSetup::Instance->GetAllBeams().size(), 3u) << "the lower anchor takes a beam again";
}

/// Any stage but 1A skips the lesson at once, even before it has been done.
TEST_F(StageLoopWindow, OtherStagesHaveNoLesson) {
  OpenBeforeTheLesson("1B");
  Frames(3);
  EXPECT_FALSE(world().Find(Names::kTutorialControl));
  auto* locks = world().FindObjectOfType<SnapTutorControl>(true);
  ASSERT_NE(locks, nullptr);
  EXPECT_TRUE(locks->Accepts({-3, 0}));
  EXPECT_EQ(engine_.GetSystem<KeyValueStore>()->GetInt("Tutorial", -1), 0) << "not recorded as done";
}

/// The second fall in a stage: the failed screen carries the orange reminder toward the hint.
TEST_F(StageLoopWindow, TheSecondFallRemindsOfTheHint) {
  cl_.stage = "1A";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1A"); }, 60));
  Frames(10);
  ASSERT_TRUE(PlayAndDrive());
  ASSERT_TRUE(PanelShown(1));
  Frames(2);
  auto* reminder = world().FindObjectOfType<HintRemind>();
  ASSERT_NE(reminder, nullptr);
  EXPECT_FALSE(reminder->Child1->gameObject()->activeInHierarchy()) << "no reminder after the first fall";
  Click("RetryButton");
  ASSERT_TRUE(Until([&] { return !BridgeSetup::Instance->OnOff2; }, 240));
  Frames(30);
  ASSERT_TRUE(PlayAndDrive());
  ASSERT_TRUE(PanelShown(1));
  EXPECT_TRUE(reminder->Child1->gameObject()->activeInHierarchy());
  Image shot = Shot("tw-loop-reminder.png");
  Vec2 at = CentreOf("HintRemind");
  Color32 c = shot.GetPixel(static_cast<int>(at.x) - 300, static_cast<int>(at.y));
  EXPECT_GT(c.r, 180) << "the orange banner";
  EXPECT_LT(c.b, 90);
}

TEST_F(StageLoopWindow, ThePauseAndFinishPanelsCoverTheHelpButton) {
  cl_.stage = "1B";
  LoadStartScene(engine_, cl_);
  ASSERT_TRUE(Until([&] { return StageReady("1B"); }, 60));
  Frames(10);
  auto* help = world().FindObjectOfType<HelpOverlay>();
  ASSERT_NE(help, nullptr);
  Vec2 question = CentreOf("HelpButton");
  int uncovered = Brightness(Shot("tw-loop-help-button.png"), question);
  // A click on the "?" while a panel is up stays with the panel, and its shade dims the "?"
  // as it dims the stage's other buttons.
  auto clickHelpUnder = [&](int panel, const std::string& shot) {
    Click("HelpButton");
    EXPECT_FALSE(help->isOpen()) << "the click went through the panel";
    EXPECT_TRUE(PanelShown(panel));
    EXPECT_LT(Brightness(Shot(shot), question), uncovered - 60) << "the \"?\" drawn over the panel's shade";
  };
  Click("PauseButton");
  ASSERT_TRUE(PanelShown(2));
  clickHelpUnder(2, "tw-loop-help-paused.png");
  Click("ResumeButton");
  ASSERT_FALSE(PanelShown(2));
  Click("HelpButton");
  EXPECT_TRUE(help->isOpen()) << "without a panel the \"?\" works";
  Click("HelpButton");
  ASSERT_FALSE(help->isOpen());

  Draw(Shipped("1B"));
  ASSERT_TRUE(PlayAndDrive());
  ASSERT_TRUE(PanelShown(3)) << "the truck crossed";
  clickHelpUnder(3, "tw-loop-help-finish.png");
}

TEST_F(StageLoopWindow, TheQuitPromptCoversTheMenusCornerButtons) {
  LoadStartScene(engine_, cl_);
  ASSERT_EQ(engine_.scenes().activeScene(), "Menu");
  Frames(10);
  Vec2 language = CentreOf("LanguageButton");
  int uncovered = Brightness(Shot("tw-menu-corner-buttons.png"), language);
  Key(KeyCode::Escape);
  GameObject* prompt = world().Find("QuitPrompt");
  ASSERT_NE(prompt, nullptr);
  auto* help = world().FindObjectOfType<HelpOverlay>();
  auto* service = world().FindObjectOfType<GameServicePanel>();
  auto* languages = world().FindObjectOfType<LanguageWindow>();
  GameObject* rateDialog = world().FindIncludingInactive("RateDialog");
  ASSERT_TRUE(help && service && languages && rateDialog);
  int tried = 0;
  for (const char* name : {"HelpButton", "AchievementsButton", "LeaderboardButton", "LanguageButton", "RateButton"}) {
    if (!world().Find(name)) continue;  // the Rate button shows only with a store page
    SCOPED_TRACE(name);
    Click(name);
    ++tried;
    EXPECT_TRUE(prompt->activeSelf()) << "the prompt is still asking";
    EXPECT_FALSE(help->isOpen());
    EXPECT_FALSE(service->open());
    EXPECT_FALSE(languages->LanguageObject->activeSelf());
    EXPECT_FALSE(rateDialog->activeSelf());
  }
  EXPECT_GE(tried, 4);
  EXPECT_LT(Brightness(Shot("tw-menu-quit-prompt.png"), language), uncovered - 60) << "the shade covers the corner buttons";
  Click("Stay");
  EXPECT_FALSE(prompt->activeSelf());
  Click("LanguageButton");
  EXPECT_TRUE(languages->LanguageObject->activeSelf()) << "without the prompt the button works";
}

TEST_F(StageLoopWindow, TheMenusDialogsTakeEveryClickWhileOpen) {
  LoadStartScene(engine_, cl_);
  ASSERT_EQ(engine_.scenes().activeScene(), "Menu");
  Frames(10);
  Vec2 card = CentreOf("Card A");
  int uncovered = Brightness(Shot("tw-menu-dialog-before.png"), card);
  auto* service = world().FindObjectOfType<GameServicePanel>();
  auto* languages = world().FindObjectOfType<LanguageWindow>();
  ASSERT_TRUE(service && languages);
  struct Dialog {
    const char* button;
    std::function<bool()> open;
  };
  for (const Dialog& d : {Dialog{"AchievementsButton", [&] { return service->open(); }},
                          Dialog{"LanguageButton", [&] { return languages->LanguageObject->activeSelf(); }}}) {
    SCOPED_TRACE(d.button);
    Click(d.button);
    ASSERT_TRUE(d.open());
    // The card beside the box is dimmed under the dialog's shade, and a click on it opens nothing.
    EXPECT_LT(Brightness(Shot(std::string("tw-menu-dialog-") + d.button + ".png"), card), uncovered - 40);
    Click("Card A");
    Frames(20);
    EXPECT_EQ(engine_.scenes().activeScene(), "Menu");
    EXPECT_TRUE(d.open()) << "the dialog is still up";
    Click("Close");
    EXPECT_FALSE(d.open());
    EXPECT_GT(Brightness(Shot("tw-menu-dialog-closed.png"), card), uncovered - 10) << "the shade goes with it";
  }
  Click("Card A");
  EXPECT_TRUE(Until([&] { return StageReady("1A"); }, 600)) << "with no dialog the card opens its stage";
}

}  // namespace
}  // namespace tw
