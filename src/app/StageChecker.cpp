#include "app/StageChecker.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/process/ChildProcess.h"
#include "progress/ContentPacks.h"
#include "progress/GameData.h"
#include "progress/SolutionFile.h"
#include "progress/StageFile.h"
#include "progress/StageList.h"
#include "shared/StageCode.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

/// What one headless run reported on its build and run lines.
struct RunOutcome {
  bool ran = false;  ///< both lines came back
  double cost = 0;
  int rejected = 0;  ///< strokes the stage took back
  int stars = 0;  ///< the finish's stars, 0 when it did not finish
  std::string result = "none";
  bool standing = false;  ///< no joint broke and nothing sank
  double maxLoad = 0, simSeconds = 0, wallMs = 0;
};

/// One stage's row of the table.
struct StageRow {
  std::string code, vehicle;
  double budget = 0;
  RunOutcome reference, empty, deck;
  std::string problem;  ///< the first rule the stage breaks, empty when it passes
};

std::string LineOf(const std::string& out, const std::string& phase) {
  size_t at = out.find("\"phase\":\"" + phase + "\"");
  if (at == std::string::npos) return {};
  size_t begin = out.rfind('\n', at);
  size_t end = out.find('\n', at);
  return out.substr(begin == std::string::npos ? 0 : begin + 1,
                    end == std::string::npos ? std::string::npos : end - begin - 1);
}

double NumberAfter(const std::string& line, const std::string& key) {
  size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return 0;
  const char* value = line.c_str() + at + key.size() + 3;
  if (std::string_view(value).starts_with("true")) return 1;
  return std::strtod(value, nullptr);
}

/// A wrong bridge fails when the vehicle does not finish, or when the bridge broke on the
/// way: a deck that fell apart under a vehicle that got across by luck is still no bridge.
bool Holds(const RunOutcome& o) { return o.result == "finish" && o.standing; }

/// How a wrong bridge's run ended, for the table.
std::string Verdict(const RunOutcome& o) { return o.result == "finish" && !o.standing ? "broke" : o.result; }

std::string TextAfter(const std::string& line, const std::string& key) {
  std::string head = "\"" + key + "\":\"";
  size_t at = line.find(head);
  if (at == std::string::npos) return {};
  size_t begin = at + head.size();
  return line.substr(begin, line.find('"', begin) - begin);
}

RunOutcome RunOnce(const std::string& self, const std::string& code, const std::string& solution,
                   const std::string& storeDir) {
  std::vector<std::string> argv{self, "--headless", "--stage", code, "--run", "--data-dir", storeDir};
  if (!solution.empty()) argv.insert(argv.end(), {"--solution", solution});
  ChildResult child = RunChild(argv);
  RunOutcome o;
  std::string build = LineOf(child.out, "build"), run = LineOf(child.out, "run");
  if (child.exitCode != 0 || build.empty() || run.empty()) return o;
  o.ran = true;
  o.cost = NumberAfter(build, "cost");
  o.rejected = static_cast<int>(NumberAfter(build, "rejected"));
  o.result = TextAfter(run, "result");
  o.standing = NumberAfter(run, "standing") != 0;
  o.stars = o.result == "finish" ? static_cast<int>(NumberAfter(run, "finish_stars")) : 0;
  o.maxLoad = NumberAfter(run, "max_load");
  o.simSeconds = NumberAfter(run, "sim_seconds");
  o.wallMs = NumberAfter(run, "wall_ms");
  return o;
}

/// The reference's road strokes alone: a plain deck along the road, which must not hold.
bool WriteDeckOnly(const Solution& reference, const std::string& path) {
  std::ofstream out(path);
  out << "{\"stage\": \"" << reference.stage << "\", \"beams\": [";
  bool first = true;
  for (const auto& s : reference.beams) {
    if (s.kind != "road") continue;
    out << (first ? "" : ", ") << "{\"kind\": \"road\", \"from\": [" << s.from.x << ", " << s.from.y << "], \"to\": ["
        << s.to.x << ", " << s.to.y << "]}";
    first = false;
  }
  out << "]}\n";
  return static_cast<bool>(out);
}

StageRow CheckStage(const std::string& self, const std::string& stagePath, const fs::path& workDir) {
  StageRow row;
  std::string error;
  auto stage = StageFile::Load(stagePath, error);
  if (!stage) {
    row.code = fs::path(stagePath).stem().string();
    row.problem = error;
    return row;
  }
  row.code = stage->code;
  row.vehicle = stage->vehicles.empty() ? "-" : stage->vehicles.front().kind;
  row.budget = stage->AutoScore ? 1.45 * stage->InputScore : stage->MaxScore;
  // Beside the stage's own folder: the game's data folder, or an installed pack's.
  std::string solutionPath = (fs::path(stagePath).parent_path().parent_path() / "solutions" / (row.code + ".json")).string();
  auto reference = Solution::Load(solutionPath, error);
  if (!reference) {
    row.problem = "no reference solution: " + error;
    return row;
  }
  fs::path own = workDir / row.code;
  fs::create_directories(own);
  std::string deckPath = (own / "deck.json").string();
  if (!WriteDeckOnly(*reference, deckPath)) {
    row.problem = "could not write " + deckPath;
    return row;
  }
  // Each run keeps its progress in a store of its own, so the runs cannot see each other,
  // and all of them see the packs installed once for the whole check.
  auto store = [&](const char* run) {
    fs::path dir = own / run;
    fs::create_directories(dir);
    std::error_code ec;
    fs::create_directory_symlink(workDir / "packs", dir / "packs", ec);
    return dir.string();
  };
  row.reference = RunOnce(self, row.code, solutionPath, store("reference"));
  row.empty = RunOnce(self, row.code, "", store("empty"));
  row.deck = RunOnce(self, row.code, deckPath, store("deck"));
  if (!row.reference.ran || !row.empty.ran || !row.deck.ran)
    row.problem = "a run did not report (try it: --headless --stage " + row.code + " --solution " + solutionPath + " --run)";
  else if (row.reference.rejected > 0)
    row.problem = "the stage took back " + std::to_string(row.reference.rejected) + " of the reference's strokes";
  else if (row.reference.result != "finish")
    row.problem = "the reference solution does not finish (" + row.reference.result + ")";
  else if (row.reference.stars != 3)
    row.problem = "the reference solution earns " + std::to_string(row.reference.stars) + " stars, not 3";
  else if (Holds(row.empty))
    row.problem = "the vehicle finishes without any bridge";
  else if (Holds(row.deck))
    row.problem = "a plain deck along the road holds";
  return row;
}

/// Installs the game's authored content packs under `root` as the game does (digest and
/// files checked). Returns the number that could not be installed; each has logged why.
int InstallAuthoredPacks(const fs::path& root) {
  Engine engine;
  auto* packs = engine.AddSystem<ContentPacks>(engine, root.string());
  auto sources = ContentPacks::Authored();
  for (const PackSource& source : sources) packs->Request(source);
  auto waiting = [&] {
    return std::any_of(sources.begin(), sources.end(), [&](const PackSource& source) {
      return packs->StatusOf(source.name).state == ContentPacks::State::Downloading;
    });
  };
  // The authored packs are files beside the game: a wait this long is a fault, not a slow line.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waiting() && std::chrono::steady_clock::now() < deadline) {
    engine.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return static_cast<int>(std::count_if(sources.begin(), sources.end(), [&](const PackSource& source) {
    return packs->StatusOf(source.name).state != ContentPacks::State::Installed;
  }));
}

void PrintRow(const StageRow& r) {
  const RunOutcome& ref = r.reference;
  std::printf("%-4s %-9s %7.0f %7.0f %5d %-7s %6.3f %6.2f %7.0f  %-5s %-5s %s\n", r.code.c_str(), r.vehicle.c_str(),
              r.budget, ref.cost, ref.stars, ref.result.c_str(), ref.maxLoad, ref.simSeconds, ref.wallMs,
              Verdict(r.empty).c_str(), Verdict(r.deck).c_str(), r.problem.empty() ? "ok" : r.problem.c_str());
}

}  // namespace

int RunStageCheck(const CommandLine& cl) {
  std::string self = SelfExecutable();
  if (self.empty()) {
    Log::Error("--check: cannot find this program's own path to start its runs");
    return 1;
  }
  std::error_code ec;
  fs::path workDir = fs::temp_directory_path(ec) / ("trusswork-check-" + std::to_string(::getpid()));
  fs::create_directories(workDir, ec);
  if (ec) {
    Log::Error("--check: cannot make a working folder " + workDir.string() + ": " + ec.message());
    return 1;
  }

  auto t0 = std::chrono::steady_clock::now();
  int brokenPacks = InstallAuthoredPacks(workDir / "packs");
  StageList list = StageList::Installed();
  std::vector<std::string> paths;
  for (int i = 0; i < list.count(); ++i)
    if (!list.PathOf(i).empty() && (cl.checkStage.empty() || StageCode::FromIndex(i).ToString() == cl.checkStage))
      paths.push_back(list.PathOf(i));
  if (!cl.checkStage.empty() && paths.empty()) paths.push_back(StageFile::PathFor(GameDataDir(), cl.checkStage));
  std::vector<StageRow> rows(paths.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next++) < paths.size();) rows[i] = CheckStage(self, paths[i], workDir);
  };
  std::vector<std::thread> workers;
  int jobs = std::max(1, std::min<int>(cl.jobs, static_cast<int>(paths.size())));
  for (int j = 0; j < jobs; ++j) workers.emplace_back(worker);
  for (auto& w : workers) w.join();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  fs::remove_all(workDir, ec);

  std::printf("%-4s %-9s %7s %7s %5s %-7s %6s %6s %7s  %-5s %-5s %s\n", "code", "vehicle", "budget", "cost", "stars",
              "result", "load", "sim_s", "wall_ms", "empty", "deck", "verdict");
  int failed = 0;
  for (const StageRow& r : rows) {
    PrintRow(r);
    failed += r.problem.empty() ? 0 : 1;
  }
  std::printf("%zu of %d stages checked: %zu pass, %d fail; %zu runs on %d jobs in %.1f s", rows.size(),
              StageCode::kMaps * StageCode::kStagesPerMap, rows.size() - failed, failed, rows.size() * 3, jobs, wall);
  std::printf(brokenPacks ? "; %d content pack(s) could not be installed\n" : "\n", brokenPacks);
  return failed == 0 && brokenPacks == 0 ? 0 : 1;
}

}  // namespace tw
