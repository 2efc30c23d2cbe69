#include "screens/GameplayScene.h"

#include "camera/CameraOrbit.h"
#include "camera/DragCameraControl.h"
#include "camera/PersPanCamera_OnOff.h"
#include "camera/PerspectivePan.h"
#include "camera/SurroundCamera_Hub.h"
#include "construction/BridgeBuilderGUI.h"
#include "editing/MaterialKeys.h"
#include "editing/MaterialPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/CameraDataMaster.h"
#include "progress/CameraEditMode.h"
#include "progress/CanvasGrid.h"
#include "progress/InGameMapBrowser.h"
#include "progress/LevelLoad.h"
#include "progress/LoadBackgroundSet.h"
#include "progress/ScoreManager.h"
#include "progress/StarControl.h"
#include "progress/TitleStage.h"
#include "progress/TotalScoreMap.h"
#include "screens/ButtonLabel.h"
#include "screens/HelpOverlay.h"
#include "screens/HintPrefabs.h"
#include "screens/MapPage.h"
#include "screens/StageScreens.h"
#include "screens/TutorialScene.h"
#include "screens/WarmUpCover.h"
#include "services/AudioManager.h"
#include "services/AudioSemiLoop.h"
#include "services/FPS_InGame.h"
#include "services/FrameRateManager.h"
#include "services/GameServicePanel.h"
#include "services/Language/KoreksiLanguage.h"
#include "services/Language/TMP_Lean.h"
#include "services/LeaderboardMap.h"
#include "services/ProcessDataAchievements.h"
#include "shared/Layers.h"
#include "shared/Tags.h"
#include "testrun/TestRunHooks.h"

namespace tw {
namespace {

GameObject* Empty(World& world, const std::string& name, Transform* parent) { return world.CreateObject(name, parent); }

void BuildCameraRig(World& world) {
  GameObject* rig = world.CreateObject("CameraManager");
  GameObject* cam = Empty(world, "Main Camera", &rig->transform());
  cam->set_tag(Tags::kMainCamera);
  cam->AddComponent<Camera>()->fieldOfView = 60;
  auto* pan = cam->AddComponent<PerspectivePan>();
  cam->AddComponent<BridgeBuilderGUI>();
  // The pointer reaches the joint points' colliders (their highlight, double taps on nodes).
  cam->AddComponent<PhysicsRaycaster>()->eventMask = Layers::kJointPointMask;
  GameObject* target1 = Empty(world, "CameraTarget1", &rig->transform());
  GameObject* target2 = Empty(world, "CameraTarget2", &rig->transform());
  pan->CamTarget.Reset(target1);
  auto* edit = rig->AddComponent<CameraEditMode>();
  edit->CameraTargetMain.Reset(cam);
  edit->CameraTarget1.Reset(target1);
  edit->CameraTarget2.Reset(target2);
  cam->transform().set_localPosition({-3, 0, -17});
  world.CreateObject("CameraDataMaster")->AddComponent<CameraDataMaster>();
}

/// The metre grid behind the joint points, seen while building.
void BuildGrid(World& world) {
  GameObject* holder = world.CreateObject("CanvasGrid");
  GameObject* grid = Empty(world, "Grid", &holder->transform());
  grid->transform().set_position({-3, 0.5f, 0.6f});
  grid->transform().set_eulerAngles({-90, 0, 0});
  auto mat = std::make_shared<Material>(Color{0.80f, 0.88f, 0.95f, 1}, Material::Shader::Grid);
  mat->SetColor("_MainColor", {0.80f, 0.88f, 0.95f, 1});
  mat->SetColor("_SecondaryColor", {0.62f, 0.72f, 0.82f, 1});
  grid->AddComponent<MeshRenderer>(MeshBuilder::Plane(40, 24), mat)->castShadows = false;
  holder->AddComponent<CanvasGrid>()->grid.Reset(grid);
}

/// The map page over the stage ("Maps" button): pick another stage without going back to
/// the menu. While it is open the camera holds still and presses stay on the page.
void BuildMapPageOverlay(World& world, Canvas& buttons) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "MapPageCanvas", {1280, 720}, 20);
  UiImage* cover = UiFactory::CreateImage(canvas->transform(), "BlackBackground", {0, 0}, {1280, 720}, {0.05f, 0.08f, 0.14f, 0.94f});
  cover->gameObject()->AddComponent<PersPanCamera_OnOff>();
  GameObject* host = UiFactory::CreateObject(cover->transform(), "MapBrowser", {0, -20}, {1280, 720});
  auto* browser = host->AddComponent<InGameMapBrowser>();
  browser->MapBack = [](Transform& parent, int map) { return MapPage::Build(parent, map, true, {0, 0}, true); };
  browser->BlackBackground.Reset(cover->gameObject());
  UiButton* prev = UiFactory::CreateButton(cover->transform(), "MapPrev", "\u2190", {40, -10}, {62, 120}, {0, 0.5f});
  UiButton* next = UiFactory::CreateButton(cover->transform(), "MapNext", "\u2192", {-40, -10}, {62, 120}, {1, 0.5f});
  UiButton* close = UiFactory::CreateButton(cover->transform(), "MapClose", "Back to the stage", {-160, -40}, {280, 56}, {1, 1});
  Localized(ButtonLabel(close), "Back to the stage");
  prev->onClick.AddBinding(browser, "PrevMap");
  next->onClick.AddBinding(browser, "NextMap");
  close->onClick.AddBinding(browser, "CloseMap");
  browser->ButtonPrev.Reset(prev->gameObject());
  browser->ButtonNext.Reset(next->gameObject());
  cover->gameObject()->SetActive(false);

  UiButton* open = UiFactory::CreateButton(buttons.transform(), "Maps", "Maps", {-80, 160}, {150, 56}, {1, 0.5f});
  Localized(ButtonLabel(open), "Maps");
  open->onClick.AddBinding(browser, "OpenMap");
}

/// The test run's sideways look: a slider at the bottom, shown once the camera arrives.
void BuildSideLook(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "Canvas_Camera", {1280, 720}, 5);
  UiText* label = UiFactory::CreateText(canvas->transform(), "Label", "Look from the side", {0, 150}, {360, 30}, 22, {0.5f, 0});
  label->color = {0.08f, 0.12f, 0.22f, 1};
  Localized(label, "Look from the side");
  UiSlider* slider = UiFactory::CreateSlider(canvas->transform(), "SideLook", {0, 118}, {360, 36}, 0, 1, {0.5f, 0});
  slider->SetValueWithoutNotify(0.5f);
  GameObject* hubObject = world.CreateObject("SurroundCamera_Hub");
  auto* orbit = hubObject->AddComponent<CameraOrbit>();
  orbit->slider.Reset(slider);
  auto* hub = hubObject->AddComponent<SurroundCamera_Hub>();
  hub->Canvas_Camera.Reset(canvas->gameObject());
  hub->_cameraMove_script.Reset(orbit);
  hub->slider.Reset(slider);
  canvas->gameObject()->SetActive(false);
}

void BuildStageTitle(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "TitleCanvas", {1280, 720}, 1);
  UiText* title = UiFactory::CreateText(canvas->transform(), "TitleStage", "", {0, -172}, {500, 40}, 28, {0.5f, 1});
  title->color = {0.08f, 0.12f, 0.22f, 1};
  title->gameObject()->AddComponent<TitleStage>()->_titleText.Reset(title);
}

void BuildStageHelp(World& world) {
  HelpOverlay::Build(world, "Stage controls",
                     {"Draw a beam: press on a joint point and drag to another point.",
                      "Delete a beam: \"Delete\", then tap it (or Ctrl + click it). Undo: \"Undo\" or Ctrl + Z.",
                      "Move the view: \"Move view\", then drag; or arrow keys / W A S D.",
                      "Zoom: mouse wheel, pinch, + / \u2013 keys or the + / \u2013 buttons.",
                      "Another stage: \"Maps\".      F1 or ?: this sheet      Esc: close it"},
                     {-40, -110});
}

/// The view buttons on the right edge: drag mode (drags move the view instead of drawing),
/// zoom in and out for players without a wheel.
void BuildCameraButtons(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "CameraButtons", {1280, 720}, 4);
  GameObject* cam = world.Find("Main Camera");
  auto* pan = cam ? cam->GetComponent<PerspectivePan>() : nullptr;
  UiButton* drag = UiFactory::CreateButton(canvas->transform(), "DragMode", "Move view", {-80, 90}, {150, 56}, {1, 0.5f});
  Localized(ButtonLabel(drag), "Move view");
  GameObject* inside = UiFactory::CreateImage(drag->transform(), "On", {0, -24}, {120, 6}, {0.2f, 0.7f, 0.3f, 1})->gameObject();
  auto* control = drag->gameObject()->AddComponent<DragCameraControl>();
  control->inside.Reset(inside);
  inside->SetActive(false);  // drag mode starts off
  drag->onClick.AddBinding(control, "ChangeDrag");
  UiButton* in = UiFactory::CreateButton(canvas->transform(), "ZoomIn", "+", {-115, 20}, {66, 56}, {1, 0.5f});
  UiButton* out = UiFactory::CreateButton(canvas->transform(), "ZoomOut", "\u2013", {-45, 20}, {66, 56}, {1, 0.5f});
  if (pan) {
    in->onClick.AddBinding(pan, "ZoomInStep");
    out->onClick.AddBinding(pan, "ZoomOutStep");
  }
  BuildMapPageOverlay(world, *canvas);
}

void BuildSound(World& world) {
  GameObject* audio = world.CreateObject(Names::kAudio);
  audio->AddComponent<AudioManager>();
  Empty(world, "AudioSemi", &audio->transform())->AddComponent<AudioSemiLoop>();
  Empty(world, "BackgroundSound", &audio->transform());
}

/// The live stars in the read-out at the top: the first always shows, the second and third
/// by the cost.
void BuildStarDisplay(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "StarDisplay", {1280, 720}, 4);
  auto* control = canvas->gameObject()->AddComponent<StarControl>();
  GameObject* stars[3];
  for (int i = 0; i < 3; ++i) {
    UiText* star = UiFactory::CreateText(canvas->transform(), "Star" + std::to_string(i + 1), "\u2605",
                                         {258 + 52.0f * i, -50}, {52, 52}, 48, {0.5f, 1});
    star->color = {1, 0.82f, 0.1f, 1};
    stars[i] = star->gameObject();
  }
  control->StarObj1.Reset(stars[1]);
  control->StarObj2.Reset(stars[2]);
}

/// The loading screen over everything: a plain cover, the stage's name, the bar and its
/// percentage, and a line for a load that cannot finish.
void BuildLoadingScreen(World& world, LevelLoad& loader) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "LoadingCanvas", {1280, 720}, 100);
  GameObject* screen = UiFactory::CreateImage(canvas->transform(), "LoadingScreen", {0, 0}, {1280, 720},
                                              {0.11f, 0.16f, 0.24f, 1})->gameObject();
  auto* background = screen->AddComponent<LoadBackgroundSet>();
  UiImage* picture = UiFactory::CreateImage(screen->transform(), "Picture", {0, 140}, {448, 252}, {1, 1, 1, 1});
  picture->raycastTarget = false;
  background->BaseImage.Reset(picture);
  UiText* title = UiFactory::CreateText(screen->transform(), "Title", "Loading…", {0, -30}, {800, 60}, 44);
  title->color = {1, 1, 1, 1};
  UiSlider* bar = UiFactory::CreateSlider(screen->transform(), "ProgressBar", {0, -90}, {640, 28}, 0, 1);
  bar->interactable = false;
  bar->transform().GetChild(2)->gameObject()->SetActive(false);  // a progress bar has no handle
  UiText* percent = UiFactory::CreateText(screen->transform(), "Percent", "0%", {0, -135}, {200, 40}, 30);
  percent->color = {1, 1, 1, 1};
  UiText* error = UiFactory::CreateText(screen->transform(), "Error", "", {0, -100}, {1100, 100}, 28);
  error->color = {1, 0.45f, 0.4f, 1};
  error->gameObject()->SetActive(false);
  UiText* notice = UiFactory::CreateText(screen->transform(), "Apologize",
                                         "Some stages are being improved right now. Sorry for any trouble!", {0, -250},
                                         {1100, 40}, 24);
  notice->color = {1, 0.92f, 0.2f, 1};
  notice->gameObject()->SetActive(false);
  background->Apologize.Reset(notice->gameObject());
  loader.loadingScreen.Reset(screen);
  loader.progressSlider.Reset(bar);
  loader.progressText.Reset(percent);
  loader.titleText.Reset(title);
  loader.errorText.Reset(error);
  screen->SetActive(false);
}

/// The stage screens and, over them, the live stars, the finish's scoring and the material
/// panel.
void BuildStageWidgets(World& world) {
  StageScreens::Build(world);
  BuildStarDisplay(world);
  // The finish panel's scoring; the finish screen calls its Initilize when it opens.
  GameObject* leaderScore = world.CreateObject("Leader&Score");
  auto* scoring = leaderScore->AddComponent<TotalScoreMap>();
  scoring->AchievScript.Reset(leaderScore->AddComponent<ProcessDataAchievements>());
  scoring->leadermap.Reset(leaderScore->AddComponent<LeaderboardMap>());
  GameServicePanel::Build(world, nullptr);
  world.CreateObject("LanguageCorrection")->AddComponent<KoreksiLanguage>();

  // The material panel, on the left edge over the near bank, between the top strip and Run.
  Canvas* materials = UiFactory::CreateCanvas(world, "MaterialCanvas", {1280, 720}, 4);
  MaterialPanel::Build(materials->transform(), {MaterialPanel::kSize.x * 0.5f + 12, 10}, {0, 0.5f});
}

}  // namespace

void BuildGameplayScene(Engine& engine) {
  World& world = engine.world();
  BuildCameraRig(world);
  BuildSound(world);
  BuildGrid(world);
  BuildStageWidgets(world);
  BuildCameraButtons(world);
  BuildStageTitle(world);
  BuildSideLook(world);
  BuildStageHelp(world);
  world.CreateObject("Directional Light")->transform().set_eulerAngles({50, -30, 0});
  world.CreateObject("MaterialKeys")->AddComponent<MaterialKeys>();
  GameObject* pacing = world.CreateObject("Advanced FPS Counter");
  pacing->AddComponent<FrameRateManager>();
  pacing->AddComponent<FPS_InGame>();
  GameObject* manager = world.CreateObject(Names::kMapSceneManager);
  manager->AddComponent<ScoreManager>();
  BuildTestRunObjects(engine);
  StageScreens::Wire(engine);
  // Last: the loader opens the chosen stage on the first frame, and the stage wires itself
  // to the above.
  BuildLoadingScreen(world, *manager->AddComponent<LevelLoad>());
  TutorialScene::Build(engine);
  HintPrefabs::Build(engine);  // draws hints only with --author-hint
  BuildWarmUpInStage(engine);
}

}  // namespace tw
