// The gameplay scene's test-run objects: the run-time buttons with the Run toggle and the
// pedals, the sound sources and clips, the failed panel and the volume slider, the ship's
// warning and note, the hydraulic starter, and the camera mover on the stage camera (the
// stage screens wire it).
#include "platform/audio/AudioSource.h"
#include "shared/ChildAt.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "services/AudioManager.h"
#include "services/AudioSemiLoop.h"
#include "services/Audio_RealButton2.h"
#include "shared/Tags.h"
#include "structure/HydroStart.h"
#include "screens/Lerper2.h"
#include "testrun/RunGuardWatch.h"
#include "testrun/SingleBar.h"
#include "testrun/TestRunHooks.h"
#include "testrun/TestRunNames.h"
#include "testrun/UI_EngineControlLinker.h"
#include "testrun/UI_PedalInput.h"

namespace tw {
namespace {

constexpr int kSampleRate = 44100;

std::shared_ptr<const AudioClip> Clip(const char* name) { return ClipLibrary::Synthesize(name, kSampleRate); }

AudioSource* Source(GameObject& o) {
  if (auto* s = o.GetComponent<AudioSource>()) return s;
  return o.AddComponent<AudioSource>();
}

/// Sources and clips of "Audio" (effects), its child 0 "AudioSemi" (engine loop) and
/// child 1 "BackgroundSound" (ambient water).
void WireSound(World& world) {
  GameObject* audio = world.Find(Names::kAudio);
  if (!audio) return;
  GameObject* semiObject = ChildAt(audio, 0);
  GameObject* background = ChildAt(audio, 1);
  AudioSource* loopSource = semiObject ? Source(*semiObject) : nullptr;
  AudioSource* ambient = background ? Source(*background) : nullptr;
  if (ambient) {
    ambient->clip = Clip("water");
    ambient->loop = true;
  }
  if (auto* manager = audio->GetComponent<AudioManager>()) {
    manager->Audio.Reset(Source(*audio));
    manager->Create = Clip("create");
    manager->Destroy = Clip("destroy");
    manager->Delete = Clip("tick");
    manager->Button = Clip("click");
    manager->BreakMetal = Clip("break");
    manager->Tester = Clip("click");
    manager->EngineStart = Clip("engine");
    manager->Other1.Reset(loopSource);
    manager->Other2.Reset(ambient);
  }
  if (auto* loop = semiObject ? semiObject->GetComponent<AudioSemiLoop>() : nullptr) {
    auto engine = Clip("engine");
    loop->Audio.Reset(loopSource);
    loop->Car_Engine = loop->Truck_Engine = loop->HeadTruck_Engine = engine;
    GameObject* sfx = world.CreateObject("BrakeSfx", &semiObject->transform());
    loop->SFX_AudioSource.Reset(Source(*sfx));
    loop->MediumTruckBrakeClip = loop->HeavyTruckBrakeClip = Clip("splash");
  }
}

/// "D_CanvasDisp": child 1 the failed panel (hidden), child 2 / 0 / 3 / 0 the volume slider.
void BuildDisplayParts(World& world) {
  GameObject* disp = world.Find(Names::kDCanvasDisp);
  if (GameObject* failed = ChildAt(disp, 1)) {
    UiFactory::CreateText(failed->transform(), "FailedText", TestRunNames::kFellText, {0, 80}, {700, 60}, 36);
    failed->SetActive(false);
  }
  if (GameObject* group = ChildAt(disp, 2)) {
    GameObject* pause = UiFactory::CreateObject(group->transform(), "PauseMenu", {0, 0}, {600, 400});
    for (int i = 0; i < 3; ++i) UiFactory::CreateObject(pause->transform(), "Item " + std::to_string(i), {0, 0}, {0, 0});
    GameObject* volume = UiFactory::CreateObject(pause->transform(), "Volume", {0, -100}, {400, 30});
    UiFactory::CreateSlider(volume->transform(), "VolumeSlider", {0, 0}, {400, 30}, 0, 1)->set_value(1);
    pause->SetActive(false);  // the pause screen opens it
  }
}

GameObject* Spacer(Transform& parent, const std::string& name) { return UiFactory::CreateObject(parent, name, {0, 0}, {0, 0}); }

/// "2N_RealButton2": child 3 "SC_StartChild" the Run toggle, child 4 the pedals,
/// child 5 the block button revealed when a run ends.
void BuildRunButtons(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, TestRunNames::kRealButtons, {1280, 720}, 5);
  Transform& root = canvas->transform();
  for (int i = 0; i < 3; ++i) Spacer(root, "Slot " + std::to_string(i));

  GameObject* start = UiFactory::CreateObject(root, TestRunNames::kStartChild, {90, 60}, {140, 60}, {0, 0});
  auto* toggle = start->AddComponent<SingleBar>();
  toggle->StartVehicle = true;
  auto* sound = start->AddComponent<Audio_RealButton2>();
  UiButton* run = UiFactory::CreateButton(start->transform(), TestRunNames::kRunIndicator, "Run", {0, 0}, {140, 60});
  UiImage* bar = UiFactory::CreateImage(run->transform(), "Bar", {0, -36}, {140, 8}, {0.2f, 0.9f, 0.2f, 1});
  bar->raycastTarget = false;
  bar->transform().SetSiblingIndex(0);  // the toggle shows child 0 of "Run" while on
  // The engine loop switch is called before the toggle counts the press.
  run->onClick.AddBinding(sound, "ExcuteSemi_Audio");
  run->onClick.AddBinding(toggle, "Call");

  GameObject* pedals = UiFactory::CreateObject(root, "Pedals", {0, 0}, {1280, 720});
  auto pedal = [&](const char* name, const char* label, Vec2 pos, Color color, bool gas) {
    UiImage* face = UiFactory::CreateImage(pedals->transform(), name, pos, {130, 130}, color, {1, 0});
    face->gameObject()->AddComponent<UI_PedalInput>()->IsGas = gas;
    UiFactory::CreateText(face->transform(), "Label", label, {0, 0}, {130, 40}, 28);
    return face->gameObject();
  };
  auto* linker = pedals->AddComponent<UI_EngineControlLinker>();
  linker->BrakeButton.Reset(pedal("Brake", "BRAKE", {-250, 90}, {0.85f, 0.2f, 0.2f, 1}, false));
  linker->GasButton.Reset(pedal("Gas", "GAS", {-90, 90}, {0.2f, 0.75f, 0.25f, 1}, true));

  GameObject* block = UiFactory::CreateObject(root, "BlockButton", {0, 0}, {1280, 720});
  block->SetActive(false);
}

/// The ship's two messages, below the stage title: "PanelShipCollide" (tagged "ShipCollide"),
/// the warning when the ship runs into the bridge, an image with its text on child 0, both off
/// until a hit; and "ShipNote", the note a ship stage shows while building (its PanelShip
/// turns it on).
void BuildShipPanels(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "ShipCanvas", {1280, 720}, 6);
  UiImage* panel = UiFactory::CreateImage(canvas->transform(), "PanelShipCollide", {0, -185}, {720, 64},
                                          {0.70f, 0.08f, 0.10f, 0.9f}, {0.5f, 1});
  panel->raycastTarget = false;
  panel->gameObject()->set_tag(Tags::kShipCollide);
  UiText* text = UiFactory::CreateText(panel->transform(), "Text", TestRunNames::kShipHitWarning,
                                       {0, 0}, {700, 56}, 30);
  text->color = {1, 1, 1, 1};
  panel->set_enabled(false);
  text->set_enabled(false);

  UiImage* note = UiFactory::CreateImage(canvas->transform(), TestRunNames::kShipNote, {0, -185}, {800, 52},
                                         {0.10f, 0.22f, 0.40f, 0.85f}, {0.5f, 1});
  note->raycastTarget = false;
  UiFactory::CreateText(note->transform(), "Text", "", {0, 0}, {780, 44}, 24)->color = {1, 1, 1, 1};
  note->gameObject()->SetActive(false);
}

/// "1N_CanvasButton2": the run-time buttons' canvas whose opacity halves when a run ends;
/// child 2 / child 0 is where the stress-colour switch shows its state.
void BuildRunCanvas(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, TestRunNames::kCanvasButton2, {1280, 720}, 4);
  canvas->gameObject()->AddComponent<CanvasGroup>();
  for (int i = 0; i < 2; ++i) Spacer(canvas->transform(), "Slot " + std::to_string(i));
  GameObject* color = Spacer(canvas->transform(), "ColorForce");
  Spacer(color->transform(), "Bar");
}

}  // namespace

void BuildTestRunObjects(Engine& engine) {
  World& world = engine.world();
  BuildRunButtons(world);  // first: the Run toggle is the scene's first SingleBar
  BuildRunCanvas(world);
  BuildDisplayParts(world);
  BuildShipPanels(world);
  WireSound(world);
  if (GameObject* cam = ChildAt(world.Find(TestRunNames::kCameraManager), 0))
    cam->AddComponent<Lerper2>()->set_enabled(false);
  // The rams' starter: on a hydraulic-span stage it starts their stroke at every Run.
  world.CreateObject(TestRunNames::kBridgeSetupObject)->AddComponent<HydroStart>();
  world.CreateObject("RunGuard")->AddComponent<RunGuardWatch>();
}

}  // namespace tw
