#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/SolutionReplay.h"
#include "app/StageOpener.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"
#include "shared/StageCode.h"
#include "testrun/TestRunHooks.h"

namespace tw {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRunFrame = 0.02;
constexpr int kRunFrames = 100;    // two game seconds of test run
constexpr int kResetFrames = 90;   // the welds come back after 0.1 s, the node rotations after 1 s
constexpr double kMaxGrowth = 0.10;
const std::array<const char*, 3> kStages = {"1A", "1B", "1C"};
// AddressSanitizer keeps freed memory in quarantine and maps regions of its own, so resident
// memory and mappings tell nothing in that build; LeakSanitizer checks for leaks there instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif
#else
constexpr bool kMemoryMeasurable = true;
#endif

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The process's memory mappings: a thread left unjoined keeps its stack mapped even after it
/// ended, so a count that grows finds threads (and any other mapping) left behind.
int Mappings() {
  std::ifstream maps("/proc/self/maps");
  int n = 0;
  for (std::string line; std::getline(maps, line);) ++n;
  return n;
}

/// What lives after a reset: the counts a leak would make grow.
struct Census {
  size_t objects = 0;
  int bodies = 0;
  int joints = 0;
  int mappings = 0;
};

Census Count(Engine& engine) {
  auto* physics = engine.GetSystem<PhysicsWorld>();
  return {engine.world().objectCount(), physics ? physics->bodyCount() : 0, physics ? physics->jointCount() : 0,
          Mappings()};
}

/// One build, run and reset of the stage now open; returns the beams the drawing placed.
int Cycle(Engine& engine, const Solution& solution) {
  Camera* cam = Camera::main(engine);
  if (!cam || !BridgeSetup::Instance) return 0;
  engine.RunFrames(2, kFrame);
  ScriptedInput script;
  engine.input().AddSource(&script);
  int end = ScheduleStrokes(script, *cam, solution, engine.clock().frameCount() + 1);
  while (engine.clock().frameCount() <= end + 5) engine.Frame(kFrame);
  engine.input().RemoveSource(&script);
  int beams = static_cast<int>(BridgeSetup::Instance->GetAllBeams().size());
  auto* gui = cam->gameObject()->GetComponent<BridgeBuilderGUI>();
  gui->Play();
  HeadlessDriveStart(engine);
  engine.RunFrames(kRunFrames, kRunFrame);
  gui->Draw();
  engine.RunFrames(kResetFrames, kFrame);
  return beams;
}

}  // namespace

int RunSoak(Engine& engine, int cycles) {
  std::array<Solution, kStages.size()> solutions;
  for (size_t i = 0; i < kStages.size(); ++i) {
    std::string error;
    auto s = Solution::Load(GameDataDir() + "/solutions/" + kStages[i] + ".json", error);
    if (!s) {
      Log::Error(error);
      return 1;
    }
    solutions[i] = *s;
  }
  std::string error;
  if (!OpenStage(engine, kStages[0], error)) return 1;
  auto* loader = engine.world().FindObjectOfType<LevelLoad>();
  if (!loader) return 1;

  auto t0 = std::chrono::steady_clock::now();
  std::array<std::optional<Census>, kStages.size()> first;
  Census worst;  // the largest excess over the stage's first reset
  long rssTenth = 0, rssLast = 0;
  int swaps = 0, fewestBeams = 1 << 30;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    size_t stage = static_cast<size_t>(cycle) % kStages.size();
    // The swap the Next and Retry buttons make: the live stage is replaced inside the scene.
    if (cycle > 0 && !loader->LoadStageIndex(StageCode::Parse(kStages[stage])->index())) {
      Log::Error(loader->lastError());
      return 1;
    }
    swaps += cycle > 0 ? 1 : 0;
    fewestBeams = std::min(fewestBeams, Cycle(engine, solutions[stage]));
    Census now = Count(engine);
    if (!first[stage]) first[stage] = now;
    worst.objects = std::max(worst.objects, now.objects - std::min(now.objects, first[stage]->objects));
    worst.bodies = std::max(worst.bodies, now.bodies - first[stage]->bodies);
    worst.joints = std::max(worst.joints, now.joints - first[stage]->joints);
    worst.mappings = std::max(worst.mappings, now.mappings - first[stage]->mappings);
    if (cycle == std::min(cycles, 10) - 1) rssTenth = ResidentKb();
    rssLast = ResidentKb();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double growth = rssTenth > 0 ? double(rssLast - rssTenth) / double(rssTenth) : 0;
  // A cycle that built nothing would soak nothing: each must place its whole bridge.
  bool memoryOk = !kMemoryMeasurable || (worst.mappings == 0 && (cycles < 20 || growth <= kMaxGrowth));
  bool ok = fewestBeams > 0 && worst.objects == 0 && worst.bodies == 0 && worst.joints == 0 && memoryOk;
  std::printf("{\"phase\":\"soak\",\"cycles\":%d,\"swaps\":%d,\"fewest_beams\":%d,\"rss_kb_tenth\":%ld,\"rss_kb_last\":%ld,\"rss_growth\":%.4f,"
              "\"objects_left\":%zu,\"bodies_left\":%d,\"joints_left\":%d,\"mappings_left\":%d,\"wall_s\":%.1f,\"memory_checked\":%s,\"ok\":%s}\n",
              cycles, swaps, fewestBeams, rssTenth, rssLast, growth, worst.objects, worst.bodies, worst.joints, worst.mappings, wall,
              kMemoryMeasurable ? "true" : "false", ok ? "true" : "false");
  return ok ? 0 : 1;
}

}  // namespace tw
