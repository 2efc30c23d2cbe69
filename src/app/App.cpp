#include "app/App.h"

#include <cstdio>
#include <filesystem>

#include "app/HeadlessStage.h"
#include "app/Soak.h"
#include "app/StageChecker.h"
#include "app/WindowRunner.h"
#include "construction/BridgeBuilderGUI.h"
#include "screens/HintPrefabs.h"
#include "screens/TutorialAutoSkip.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/gui/GuiSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "progress/ContentPack.h"
#include "progress/ContentPacks.h"
#include "progress/ProgressReport.h"
#include "progress/SavedProgress.h"
#include "progress/StageList.h"
#include "progress/StagePictures.h"
#include "progress/StoreNotice.h"
#include "screens/GameplayScene.h"
#include "screens/MenuScene.h"
#include "services/LocalGameService.h"
#include "services/Language/LanguageWindow.h"
#include "services/AnalyticsLog.h"
#include "services/LocalRemoteConfig.h"
#include "services/RemoteSettings.h"
#include "progress/GameData.h"
#include "shared/LayerCollisions.h"

namespace tw {
namespace {

// m a beam's joint gives at its break force. The drawbridge (4A) needs 0.5 mm (at 0.2 mm
// its halves pull each other off their pins); 1A-1C then sag 4-6 mm (docs/performance.md).
constexpr float kMemberGive = 0.0005f;

}  // namespace

void InstallGame(Engine& engine, const CommandLine& cl) {
  BridgeBuilderGUI::showStrip = cl.dev;
  // A replayed bridge, or one being drawn as a hint, is never held up by the lesson.
  TutorialAutoSkip::lessonAllowed = cl.solution.empty() && cl.authorHint.empty();
  HintPrefabs::authorStage = cl.authorHint;
  auto* store = engine.AddSystem<KeyValueStore>(cl.dataDir);
  StoreNotice::Install(engine);
  std::string dataDir = std::filesystem::path(store->path()).parent_path().string();
  engine.AddSystem<AnalyticsLog>(dataDir);
  engine.AddSystem<LocalRemoteConfig>(GameDataDir() + "/" + LocalRemoteConfig::kFileName,
                                      dataDir + "/" + LocalRemoteConfig::kFileName);
  StoreRemoteSettingsOnEveryFetch(engine);
  engine.AddSystem<ContentPacks>(engine, dataDir + "/packs");  // before anything lists the stages
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  ConfigureLayerCollisions(*physics);
  // The game's beams are elastic: its drawbridge halves meet at a pin and its cable decks
  // hang flat, which rigid pins would pull straight with forces past any break force.
  physics->set_jointGive(kMemberGive);
  engine.AddSystem<UiSystem>(engine);
  engine.AddSystem<LocalGameService>(cl.dataDir, GameServiceConfig::Installed());
  ApplySavedLanguage(engine);
  Graphics::Of(engine);  // the render state (overlay, textures) exists headless too
  engine.AddSystem<GuiSystem>(engine);
  if (!cl.headless) engine.AddSystem<AudioSystem>(engine);
  engine.AddSystem<StagePictures>(engine, PreviewCache({}, StageList::Installed()));
  bool developer = cl.dev;
  engine.scenes().Register("Menu", [developer](Engine& e) { BuildMenuScene(e, developer); });
  engine.scenes().Register("Scene_Gameplay", BuildGameplayScene);
}

int RunApp(const CommandLine& cl) {
  // The checks start copies of this program for their runs and need no game of their own.
  if (cl.checkAll || !cl.checkStage.empty()) return RunStageCheck(cl);
  if (!cl.packDir.empty()) {
    std::string error;
    auto digest = ContentPack::Make(cl.packDir, cl.packOut, error);
    if (!digest) {
      Log::Error(error);
      return 1;
    }
    std::printf("%s\n", digest->c_str());
    return 0;
  }
  Engine engine;
  InstallGame(engine, cl);

  if (cl.progress && cl.stage.empty()) {
    Log::SetInfoToStderr(true);  // stdout carries the JSON line
    std::printf("%s\n", ProgressJson(SavedProgress::Of(engine)).c_str());
    return 0;
  }
  if (!cl.screenshot.empty()) return TakeScreenshot(engine, cl);
  if (!cl.headless) return RunWindowed(engine, cl);

  if (cl.soak) {
    Log::SetInfoToStderr(true);
    return RunSoak(engine, *cl.soak);
  }
  if (!cl.stage.empty()) {
    Log::SetInfoToStderr(true);  // stdout carries the JSON report lines
    engine.GetSystem<UiSystem>()->set_fillsOverlay(false);  // no renderer here reads the UI's draw list
    int code = RunHeadlessStage(engine, cl);
    if (code == 0 && cl.progress) std::printf("%s\n", ProgressJson(SavedProgress::Of(engine)).c_str());
    return code;
  }
  engine.scenes().LoadSceneImmediate("Menu");
  engine.RunFrames(cl.frames.value_or(1));
  return 0;
}

}  // namespace tw
