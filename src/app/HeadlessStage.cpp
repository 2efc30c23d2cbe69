#include "app/HeadlessStage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/LoadReport.h"
#include "app/SolutionReplay.h"
#include "app/StageOpener.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/BridgeSetup.h"
#include "editing/MaterialKind.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "progress/ScoreManager.h"
#include "progress/SolutionFile.h"
#include "progress/TotalScoreMap.h"
#include "services/GameService.h"
#include "shared/Tags.h"
#include "structure/HingeController.h"
#include "structure/HydraulicComponent.h"
#include "testrun/MoveShip.h"
#include "testrun/PlaceReader.h"
#include "testrun/RunGuard.h"
#include "testrun/RunGuardWatch.h"
#include "testrun/TestRunHooks.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The test run steps one physics step per frame: a headless run draws nothing, so frames
// between steps would only repeat the per-frame work.
constexpr double kRunFrame = 0.02;
/// One frame of the test run, kept out of line so that a profiler can pick out the run's
/// frames from the building frames before them (callgrind --toggle-collect=...TestRunFrame*).
[[gnu::noinline]] void TestRunFrame(Engine& engine) { engine.Frame(kRunFrame); }
constexpr float kStandingSag = 0.25f;  // m: a structure that sinks further has failed

/// Every body of the player's structure and the joint nodes, with its pose now.
std::map<Rigidbody*, Vec3> StructurePoses(World& world) {
  std::map<Rigidbody*, Vec3> poses;
  for (const char* container : {Names::kBridgeBeamsContainer, Names::kSnapPoints})
    if (GameObject* root = world.Find(container))
      for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(false))
        if (!body->isKinematic() || container == Names::kBridgeBeamsContainer) poses[body] = body->transform().position();
  if (auto* ship = world.FindObjectOfType<MoveShip>())
    if (auto* body = ship->gameObject()->GetComponent<Rigidbody>()) poses[body] = body->transform().position();
  return poses;
}

/// What the finish panel does when it opens: scores the finish and saves the better result.
/// Returns the finish's `,"finish_stars":N,"finish_score":N` for the run line.
std::string SaveFinish(Engine& engine) {
  World& world = engine.world();
  auto* total = world.FindObjectOfType<TotalScoreMap>();
  auto* score = world.FindObjectOfType<ScoreManager>();
  if (!total || !score) return {};
  total->Initilize();
  // The game service's confirmations of this finish arrive before the process ends.
  if (GameService* service = GameService::Of(engine)) service->DeliverAnswers();
  return ",\"finish_stars\":" + std::to_string(score->CurrentStar) + ",\"finish_score\":" + std::to_string(total->NowScore);
}

/// The ship's part of the run line: whether it passed or hit the bridge, and when it passed.
std::string ShipReport(World& world) {
  auto* ship = world.FindObjectOfType<MoveShip>();
  if (!ship || !ship->HasLane()) return ",\"ship\":\"none\"";
  if (ship->Hit) return ",\"ship\":\"hit\"";
  if (ship->PassedSeconds < 0) return ",\"ship\":\"none\"";
  char buf[64];
  std::snprintf(buf, sizeof buf, ",\"ship\":\"passed\",\"ship_s\":%.2f", ship->PassedSeconds);
  return buf;
}

/// How far the rams are from their drawn lengths (m): they return to them in building.
float RamLengthError(World& world) {
  float worst = 0;
  for (auto* ram : world.FindObjectsOfType<HydraulicComponent>()) {
    if (!ram->suwo || !ram->SpringTarget) continue;
    float now = Vec3::Distance(ram->transform().position(), ram->SpringTarget->transform().position());
    worst = std::max(worst, std::fabs(now - ram->suwo->Length));
  }
  return worst;
}

int BrokenJoints(World& world) {
  int n = 0;
  for (auto* h : world.FindObjectsOfType<HingeController>(true)) n += h->Broken ? 1 : 0;
  return n;
}

}  // namespace

int RunHeadlessStage(Engine& engine, const CommandLine& cl) {
  std::string error;
  std::optional<Solution> solution;
  if (!cl.solution.empty()) {
    solution = Solution::Load(cl.solution, error);
    if (!solution) {
      Log::Error(error);
      return 1;
    }
    if (solution->stage != cl.stage) {
      Log::Error(cl.solution + ": is a solution for stage " + solution->stage + ", not " + cl.stage);
      return 1;
    }
  }

  World& world = engine.world();
  BridgeSetup* setup = OpenStage(engine, cl.stage, error);
  Camera* cam = Camera::main(engine);
  if (!setup || !cam) {
    Log::Error(error.empty() ? "Stage " + cl.stage + " has no camera." : error);
    return 1;
  }
  if (solution)
    for (size_t i = 0; i < solution->beams.size(); ++i) {
      // Its key would do nothing, and the stroke would be drawn with the kind before it.
      auto kind = static_cast<MaterialKind>(Solution::KeyFor(solution->beams[i].kind) - 1);
      if (!Materials::IsOffered(*setup, kind)) {
        Log::Error(cl.solution + ": stroke " + std::to_string(i + 1) + " uses " + solution->beams[i].kind +
                   ", which stage " + cl.stage + " does not offer");
        return 1;
      }
    }
  const std::string code = cl.stage;
  engine.RunFrames(2, kFrame);

  int strokes = 0;
  ScriptedInput script;
  engine.input().AddSource(&script);
  if (solution) {
    int end = ScheduleStrokes(script, *cam, *solution, engine.clock().frameCount() + 1);
    for (auto& s : solution->beams) strokes += s.kind == "hinge" ? 0 : 1;
    while (engine.clock().frameCount() <= end + 5) engine.Frame(kFrame);
  }
  engine.RunFrames(cl.frames.value_or(3), kFrame);
  engine.input().RemoveSource(&script);

  int beams = static_cast<int>(setup->GetAllBeams().size());
  std::printf("{\"stage\":\"%s\",\"phase\":\"build\",\"beams\":%d,\"rejected\":%d,\"cost\":%g,\"score\":%g,\"stars\":%g}\n",
              code.c_str(), beams, strokes - beams, setup->FinalCost, setup->ScoreDisp, setup->TotalStar);
  if (!cl.run) return 0;

  auto before = StructurePoses(world);
  auto* gui = cam->gameObject()->GetComponent<BridgeBuilderGUI>();
  DriveWatch watch(engine);
  bool driving = watch.Status().hasVehicle;
  double seconds = cl.seconds.value_or(driving ? 30.0 : 12.0);
  LoadReport loads(*setup);
  auto t0 = std::chrono::steady_clock::now();
  gui->Play();
  // The sag is watched on what takes part (unused nodes hide at Run), each step: a flat list.
  std::vector<std::pair<Rigidbody*, Vec3>> watched;
  for (const auto& [body, pose] : before)
    if (body->gameObject()->activeInHierarchy()) watched.emplace_back(body, pose);
  // Siblings side by side, so the place reader composes each parent once a step (the
  // largest sag does not depend on the order it is looked for in).
  std::stable_sort(watched.begin(), watched.end(), [](const auto& a, const auto& b) {
    return std::less<const Transform*>()(a.first->transform().parent(), b.first->transform().parent());
  });
  if (driving) HeadlessDriveStart(engine);
  double start = engine.clock().time();
  float maxSag = 0;
  DriveReport drive;
  // This loop keeps its own guard (on its own wall clock) and reports a stop in its JSON line.
  if (auto* gameGuard = world.FindObjectOfType<RunGuardWatch>()) gameGuard->set_enabled(false);
  RunGuard guard(world);
  std::string stopped;
  auto wallSeconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  while (engine.clock().time() - start < seconds - 1e-9) {
    TestRunFrame(engine);
    if (stopped = guard.Check(engine.clock().time() - start, wallSeconds()); !stopped.empty()) break;
    PlaceReader places;
    for (auto& [body, pose] : watched)
      if (body) maxSag = std::max(maxSag, pose.y - places.PositionOf(body->transform()).y);
    loads.Sample();
    drive = watch.Status();
    if (drive.handedOver) break;
  }
  double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  int broken = BrokenJoints(world);
  bool standing = stopped.empty() && broken == 0 && maxSag < kStandingSag;
  std::string vehicle;
  if (!stopped.empty()) {
    // A run that had to be stopped failed, whatever the vehicle had reached by then.
    Log::Error("Stage " + code + ": the test run was stopped and counts as a failure: " + stopped + ".");
    drive.result = "fail";
    vehicle = ",\"stopped\":true";
  }
  if (drive.hasVehicle) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ",\"result\":\"%s\",\"vehicle_x\":%.3f", drive.result.c_str(),
                  std::isfinite(drive.vehicleX) ? drive.vehicleX : 0.0f);
    vehicle += buf;
  }
  if (drive.result == "finish") vehicle += SaveFinish(engine);
  std::printf("{\"stage\":\"%s\",\"phase\":\"run\",\"standing\":%s,\"broken_joints\":%d,\"max_sag\":%.4f,"
              "\"max_load\":%.4f,\"sim_seconds\":%.2f,\"wall_ms\":%.1f%s%s}\n",
              code.c_str(), standing ? "true" : "false", broken, maxSag, loads.MaxLoad(), engine.clock().time() - start,
              wallMs, vehicle.c_str(), ShipReport(world).c_str());
  if (cl.beams) std::fputs(loads.BeamLines(code).c_str(), stdout);
  if (!cl.reset) return 0;

  gui->Draw();
  engine.RunFrames(90, kFrame);  // the welds come back after 0.1 s, the node rotations after 1 s
  float maxError = 0;
  for (auto& [body, pose] : before)
    if (body) maxError = std::max(maxError, Vec3::Distance(pose, body->transform().position()));
  std::printf("{\"phase\":\"reset\",\"max_pose_error\":%.6f,\"ram_length_error\":%.6f}\n", maxError,
              RamLengthError(world));
  return 0;
}

}  // namespace tw
