#include "screens/HintPrefabs.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/SnapControl.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"
#include "screens/Alternatif_RealButton1.h"
#include "screens/CableHintDestroyer.h"
#include "screens/FinishHelpDestroy.h"
#include "screens/Go_HintPrefab.h"
#include "screens/HIntDestroyer.h"
#include "screens/HintBeamDestroy.h"
#include "screens/HintCableDestroy.h"
#include "screens/HintDoNotDestroy.h"
#include "screens/MoveParents.h"
#include "services/Language/Localization.h"

namespace tw {
namespace {

/// Written beside the target and renamed over it: a reader never sees half a file.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

template <class Part>
void AddBeamPart(BridgeBeam& beam) {
  beam.gameObject()->AddComponent<Part>()->BeamSetup.Reset(&beam);
}

/// Above the toolbar, clear of the stage's own notes: what this mode does and where the
/// bridge goes, until it is closed.
void BuildHelpStrip(Engine& engine, const std::string& code) {
  World& world = engine.world();
  Canvas* canvas = UiFactory::CreateCanvas(world, "HintAuthoring", {1280, 720}, 4);
  UiImage* strip = UiFactory::CreateImage(canvas->transform(), "HintAuthoringHelp", {60, 140}, {920, 76},
                                          {0.1f, 0.25f, 0.45f, 0.92f}, {0.5f, 0});
  UiText* line = UiFactory::CreateText(strip->transform(), "Text",
                                       Tr(engine, "Drawing the hint of {0}: every change is kept in data/solutions/{0}.json.", {code}),
                                       {-75, 14}, {760, 32}, 18);
  line->color = {0.97f, 0.97f, 0.97f, 1};
  UiText* next = UiFactory::CreateText(strip->transform(), "Text2", Tr(engine, "Press Hint to see it as players will."),
                                       {-75, -18}, {760, 28}, 18);
  next->color = {0.8f, 0.87f, 0.95f, 1};
  UiButton* close = UiFactory::CreateButton(strip->transform(), "HintAuthoringClose", Tr(engine, "Got it"), {382, 0},
                                            {140, 56});
  auto* closer = close->gameObject()->AddComponent<FinishHelpDestroy>();
  closer->TargetObj.Reset(canvas->gameObject());
  close->onClick.AddBinding(closer, "DestroyTarget");
}

}  // namespace

void HintPrefabs::Build(Engine& engine) {
  World& world = engine.world();
  GameObject* holder = world.CreateObject("HintPrefabs");
  holder->AddComponent<HintDoNotDestroy>();
  holder->AddComponent<MoveParents>()->Child.Reset(world.FindIncludingInactive("HintPicture"));
  holder->AddComponent<HintPrefabs>();
  // The Hint button's handler finds the authoring object through the hub.
  if (auto* hub = world.FindObjectOfType<Alternatif_RealButton1>(true))
    hub->gameObject()->AddComponent<Go_HintPrefab>()->HintPrefabs_Obj.Reset(holder);
  if (authorStage.empty()) {
    holder->SetActive(false);  // a player's run: nothing of the set runs
    return;
  }
  BuildHelpStrip(engine, authorStage);
}

void HintPrefabs::Awake() {
  if (!IsDrawHint) IsDrawHint = !authorStage.empty();
}

Solution HintPrefabs::Drawn(World& world, const std::string& code) {
  Solution s;
  s.stage = code;
  if (BridgeSetup* stage = BridgeSetup::Instance)
    for (BridgeBeam* beam : stage->GetAllBeams())
      if (auto* part = beam->gameObject()->GetComponent<HintPart>())
        if (auto stroke = part->Stroke()) s.beams.push_back(*stroke);
  // A hinge mark goes with its node's last beam, so the marks are clicked after every beam.
  for (CableHintDestroyer* mark : world.FindObjectsOfType<CableHintDestroyer>())
    if (auto stroke = mark->Stroke()) s.beams.push_back(*stroke);
  return s;
}

std::string HintPrefabs::Text(const Solution& bridge) {
  nlohmann::json beams = nlohmann::json::array();
  for (const auto& b : bridge.beams) {
    if (b.kind == "hinge")
      beams.push_back({{"kind", b.kind}, {"at", {b.from.x, b.from.y}}});
    else
      beams.push_back({{"kind", b.kind}, {"from", {b.from.x, b.from.y}}, {"to", {b.to.x, b.to.y}}});
  }
  return nlohmann::json{{"stage", bridge.stage}, {"beams", beams}}.dump(2) + "\n";
}

std::string HintPrefabs::AuthoredCode() const {
  auto* loader = gameObject()->world().FindObjectOfType<LevelLoad>();
  std::string code = loader ? loader->stageCode() : "";
  // The code was checked when the flag was read, so the path stays in the solutions folder.
  return HintDoNotDestroy::Authors(code) ? code : "";
}

std::string HintPrefabs::Target() const {
  std::string code = AuthoredCode();
  if (code.empty()) return "";
  return path.empty() ? GameDataDir() + "/solutions/" + code + ".json" : path;
}

void HintPrefabs::AddHintParts(BridgeSetup& stage) {
  for (BridgeBeam* beam : stage.GetAllBeams()) {
    if (beam->BeamState != 1 || beam->gameObject()->GetComponent<HintPart>()) continue;
    if (beam->CableBeam)
      AddBeamPart<HintCableDestroy>(*beam);
    else if (beam->Hydraulic || beam->RevHydraulic)
      AddBeamPart<HIntDestroyer>(*beam);
    else
      AddBeamPart<HintBeamDestroy>(*beam);
  }
  for (SnapControl* node : gameObject()->world().FindObjectsOfType<SnapControl>())
    if (node->RedOn && !node->gameObject()->GetComponent<CableHintDestroyer>())
      node->gameObject()->AddComponent<CableHintDestroyer>()->Node.Reset(node);
}

bool HintPrefabs::Keep() {
  BridgeSetup* stage = BridgeSetup::Instance;
  std::string code = AuthoredCode();
  if (!IsDrawHint || !stage || code.empty()) return false;
  AddHintParts(*stage);
  // The kept hint drawn at the start is the starting point once it is all there; a file
  // written half-way would lose its other strokes if the program stopped then.
  if (HintDoNotDestroy::Loading()) {
    primedOn.Reset();
    return false;
  }
  std::string text = Text(Drawn(gameObject()->world(), code));
  // The bridge a stage opens with is the starting point, not a change: opening (or reopening)
  // the stage must not overwrite the solution kept so far with an empty bridge.
  if (primedOn.get() != stage) {
    primedOn.Reset(stage);
    written = text;
    return false;
  }
  if (text == written || stage->OnOff2) return false;
  std::string target = Target();
  if (!WriteWhole(target, text)) {
    Log::Error("Hint authoring: cannot write " + target);
    IsDrawHint = false;
    return false;
  }
  written = text;
  // Said once, so a designer knows where the bridge goes; every later write is a debug line.
  std::string line = "Hint authoring: the bridge of " + code + " is kept in " + target;
  if (told)
    Log::Debug(line);
  else
    Log::Info(line);
  told = true;
  return true;
}

void HintPrefabs::LateUpdate() {
  BridgeSetup* stage = BridgeSetup::Instance;
  if (!IsDrawHint || !stage) return;
  if (stage->AutoScore) {
    IsDrawHint = false;
    gameObject()->SetActive(false);
    return;
  }
  // The picture follows the file, so a Hint pressed later shows what was just kept.
  if (Keep())
    if (auto* mover = gameObject()->GetComponent<MoveParents>()) mover->Repaint();
}

}  // namespace tw
