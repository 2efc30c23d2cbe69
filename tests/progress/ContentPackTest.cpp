// Content packs served by a local HTTP server: the right pack installs and its stages open;
// a tampered, cut-short or missing pack installs nothing and says so once; two requests at
// once download once; and the pack tool's digest is the file's SHA-256.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/Sha256.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "progress/ContentPack.h"
#include "progress/ContentPacks.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/playGameScript.h"
#include "support/LocalHttpServer.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, because packs are compared byte for byte. A file that can't be opened
// gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using LocalServer = test::LocalHttpServer;

// Builds a small pack from real stage data, puts an intact copy and two damaged ones behind a
// local server, and starts a headless game whose data folder is empty. Each test then requests a
// pack by name, URL and digest and runs frames until the download settles.
class ContentPackTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders. The
  // paths below are built from root, so it must be declared first.
  fs::path root = fs::temp_directory_path() / ("tw-packs-" + std::to_string(::getpid()));
  fs::path served = root / "served", data = root / "data", source = root / "source";
  // Digest of the intact pack. Tests also send it with the damaged files, which is what makes
  // those fail.
  std::string digest;
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<Engine> engine;
  // Error lines logged since the sink was set; tests use the count to prove that a failure is
  // reported once.
  std::vector<std::string> errors;
  Log::Sink previous;

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(source / "stages");
    fs::create_directories(source / "solutions");
    fs::create_directories(served);
    // Stage 9A: stage 1A's landscape under map 9's code, with 1A's bridge as its solution.
    std::string stage = ReadFile(GameDataDir() + "/stages/1A.json");
    // 12 is the length of "code": "1A" with its quotes. If the text isn't found, replace throws,
    // so a change of format in the stage file stops the setup here.
    stage.replace(stage.find("\"code\": \"1A\""), 12, "\"code\": \"9A\"");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the pack is made from it.
    std::ofstream(source / "stages" / "9A.json") << stage;
    std::string solution = ReadFile(GameDataDir() + "/solutions/1A.json");
    solution.replace(solution.find("\"stage\": \"1A\""), 13, "\"stage\": \"9A\"");
    std::ofstream(source / "solutions" / "9A.json") << solution;
    std::string error;
    // Returns the pack's digest, or nothing with the reason in error.
    auto made = ContentPack::Make(source.string(), (served / "maps.twpack").string(), error);
    ASSERT_TRUE(made) << error;
    digest = *made;
    std::string pack = ReadFile(served / "maps.twpack");
    std::string tampered = pack;
    // Flipping this bit turns F into f. The length and the JSON stay valid, so the digest is what
    // has to catch the change.
    tampered[tampered.find("First crossing")] ^= 0x20;  // one letter's case: still valid JSON
    std::ofstream(served / "tampered.twpack", std::ios::binary) << tampered;
    std::ofstream(served / "truncated.twpack", std::ios::binary) << pack.substr(0, pack.size() / 2);
    server = std::make_unique<LocalServer>(served, root / "server.log");
    ASSERT_TRUE(server->up());

    engine = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = data.string();
    InstallGame(*engine, cl);
    // Set after the game is installed, so lines logged during installation aren't counted. Each
    // line is copied into a string, because the view need not outlive the call.
    previous = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }
  // The order matters: the sink captures this fixture, so it goes first. The engine goes before
  // the server it may still be talking to, and the folders go last, once neither uses them.
  void TearDown() override {
    Log::SetSink(std::move(previous));
    engine.reset();
    server.reset();
    fs::remove_all(root);
  }

  ContentPacks& packs() { return *engine->GetSystem<ContentPacks>(); }
  /// Frames until no download of `name` runs (at most 10 s of wall time).
  void UntilSettled(const std::string& name) {
    // Frames are run inside the loop because the status is followed through the engine; the short
    // sleep gives the download time to move on.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (packs().StatusOf(name).state == ContentPacks::State::Downloading && std::chrono::steady_clock::now() < end) {
      engine->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Two more frames let components that watch the status react to the final one, for example by
    // changing their label.
    engine->RunFrames(2);
  }
  int Requests(const std::string& file) {
    std::ifstream log(root / "server.log");
    int n = 0;
    // Counts the requests the server really received, independently of the game's own counter. No
    // log file gives 0.
    for (std::string line; std::getline(log, line);) n += line.find("GET /" + file) != std::string::npos ? 1 : 0;
    return n;
  }
  /// Everything under the data folder's packs: installed folders and any leftover file.
  std::vector<std::string> PacksFolder() {
    std::vector<std::string> out;
    // With an error code, a missing packs folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "packs", ec)) out.push_back(e.path().filename().string());
    return out;
  }
};

TEST_F(ContentPackTest, TheToolsDigestIsTheFilesSha256) {
  EXPECT_EQ(Sha256::OfFile((served / "maps.twpack").string()), digest);
  // Runs the packing again in a separate process from the same source. Same digest and same bytes
  // mean that packing is repeatable and adds nothing that varies between runs.
  auto r = test::RunTrusswork("--make-pack " + source.string() + " " + (root / "tool.twpack").string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, digest + "\n");
  EXPECT_EQ(ReadFile(root / "tool.twpack"), ReadFile(served / "maps.twpack"));
  // Valid JSON but not a full stage. The tool must exit with 1, name the file at fault and leave
  // no pack behind.
  std::ofstream(source / "stages" / "9B.json") << "{\"code\": \"9B\"}";
  auto broken = test::RunTrusswork("--make-pack " + source.string() + " " + (root / "broken.twpack").string());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("9B.json"), std::string::npos) << broken.err;
  EXPECT_FALSE(fs::exists(root / "broken.twpack"));
  // The published SHA-256 test value for "abc". Without it, the checks above could still pass if
  // the same wrong hash were used on both sides.
  EXPECT_EQ(Sha256::OfBytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(ContentPackTest, TheRightPackInstallsAndItsStagesOpen) {
  GameObject* holder = engine->world().CreateObject("Downloads");
  auto* first = holder->AddComponent<playGameScript>();
  auto* second = holder->AddComponent<playGameScript>();  // another screen asking at the same time
  UiText* label;
  // Both scripts ask for the same name, URL and digest, so the second request has to join the
  // first. The fields are set before the first frame, when the scripts send their requests.
  for (auto* script : {first, second}) {
    script->url = {server->Url("maps.twpack")};
    script->sha256 = {digest};
    script->sceneNames = {"maps-9-16"};
  }
  label = UiFactory::CreateText(UiFactory::CreateCanvas(engine->world(), "UI")->transform(), "Percent", "", {0, 0},
                                {900, 40});
  first->percent.Reset(label);
  engine->RunFrames(1);  // both ask at their creation
  UntilSettled("maps-9-16");
  EXPECT_EQ(packs().StatusOf("maps-9-16").state, ContentPacks::State::Installed);
  // One download counted by the game and one request seen by the server: together they rule out a
  // hidden second fetch.
  EXPECT_EQ(packs().downloadsStarted(), 1);
  EXPECT_EQ(Requests("maps.twpack"), 1) << "two requests at once download once";
  // The streamed text is evaluated only when the check fails, and then the list has a front
  // element.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(PacksFolder(), std::vector<std::string>{"maps-9-16"}) << "no temporary file is left";
  EXPECT_EQ(label->text, "New stages are ready.");

  engine->scenes().LoadSceneImmediate("Scene_Gameplay");
  auto* loader = engine->world().FindObjectOfType<LevelLoad>();
  // Stage indices count from 0 and landscape names from 1, so index 64 is 9A here and its object
  // ends in 65.
  ASSERT_TRUE(loader->LoadStageIndex(64)) << loader->lastError();
  EXPECT_EQ(loader->MapLoad, "9A");
  EXPECT_NE(engine->world().Find("Active_Landscape_Level_65"), nullptr);
  EXPECT_NE(BridgeSetup::Instance, nullptr);
  EXPECT_TRUE(fs::exists(data / "packs" / "maps-9-16" / "solutions" / "9A.json"));
  // Asked again, an installed pack is not fetched again.
  packs().Request({"maps-9-16", server->Url("maps.twpack"), digest});
  // The count is still 1, so the repeated request was answered from the installed pack.
  EXPECT_EQ(packs().downloadsStarted(), 1);
}

// A way to fail. The reason must reach both the player and the log, while the technical detail is
// looked for in the log.
struct BadPack {
  const char* name;
  const char* file;
  const char* reason;  ///< on the screen and in the log
  const char* detail;  ///< in the log only
};

// Adds parameters to the same fixture, so each case gets its own server, engine and empty data
// folder.
class BadPackTest : public ContentPackTest, public ::testing::WithParamInterface<BadPack> {};

TEST_P(BadPackTest, InstallsNothingWithOneMessageAndIsTriedAgainNextTime) {
  // Asks for the damaged file under the intact pack's name and digest.
  packs().Request({"maps-9-16", server->Url(GetParam().file), digest});
  UntilSettled("maps-9-16");
  ContentPacks::Status s = packs().StatusOf("maps-9-16");
  EXPECT_EQ(s.state, ContentPacks::State::Failed);
  EXPECT_NE(s.message.find(GetParam().reason), std::string::npos) << s.message;
  // An assertion, because the lines below read errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().detail), std::string::npos) << errors[0];
  // Neither an installed folder nor a temporary file may remain after a failure.
  EXPECT_TRUE(PacksFolder().empty()) << PacksFolder().front();
  engine->scenes().LoadSceneImmediate("Scene_Gameplay");
  EXPECT_FALSE(engine->world().FindObjectOfType<LevelLoad>()->LoadStageIndex(64)) << "9A is not installed";

  // The next request is a new download; with the right file it installs.
  packs().Request({"maps-9-16", server->Url("maps.twpack"), digest});
  UntilSettled("maps-9-16");
  EXPECT_EQ(packs().StatusOf("maps-9-16").state, ContentPacks::State::Installed);
  // The failed attempt counts as well, so a second download shows that failure isn't remembered as
  // final.
  EXPECT_EQ(packs().downloadsStarted(), 2);
}

// The first two files arrive but hash to something else. The third was never put in the served
// folder, so it fails on the server's answer before any digest matters.
INSTANTIATE_TEST_SUITE_P(Cases, BadPackTest,
                         ::testing::Values(BadPack{"TamperedByte", "tampered.twpack", "does not match its SHA-256", "tampered.twpack"},
                                           BadPack{"Truncated", "truncated.twpack", "does not match its SHA-256", "truncated.twpack"},
                                           BadPack{"NotFound", "missing.twpack", "the download failed", "the server answered 404"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContentPackTest, TheStripShowsTheDownloadRising) {
  // A second server over the same files, with its own log. It sends slowly, so that several frames
  // can catch the download partway.
  LocalServer slow(served, root / "slow.log", true);
  ASSERT_TRUE(slow.up());
  auto* script = engine->world().CreateObject("Downloads")->AddComponent<playGameScript>();
  script->url = {slow.Url("maps.twpack")};
  script->sha256 = {digest};
  script->sceneNames = {"maps-9-16"};
  script->percent.Reset(UiFactory::CreateText(UiFactory::CreateCanvas(engine->world(), "UI")->transform(), "Percent",
                                              "", {0, 0}, {900, 40}));
  // A set, so a percentage shown for many frames counts once.
  std::set<std::string> shown;
  engine->RunFrames(1);
  // Generous bounds: a sanitized build on a busy machine runs frames slowly.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (packs().StatusOf("maps-9-16").state == ContentPacks::State::Downloading && std::chrono::steady_clock::now() < end) {
    engine->RunFrames(1);
    // The closing message doesn't end in %, so it is left out.
    if (script->percent->text.ends_with("%")) shown.insert(script->percent->text);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The loop above ends as soon as the state is no longer Downloading, or at its time limit. This
  // one waits for Installed itself, for at most 3000 * 10 ms = 30 s of sleep.
  for (int i = 0; i < 3000 && packs().StatusOf("maps-9-16").state != ContentPacks::State::Installed; ++i) {
    engine->RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The two ends would show even if progress jumped straight from start to finish, so they prove
  // nothing about rising.
  shown.erase("0%");
  shown.erase("100%");
  EXPECT_GE(shown.size(), 4u) << "percentages between 0 and 100 while it arrives";
  EXPECT_TRUE(script->loadingStart == false);
  EXPECT_EQ(packs().StatusOf("maps-9-16").state, ContentPacks::State::Installed);
}

TEST_F(ContentPackTest, LeftoversOfAKilledDownloadAreClearedAtStart) {
  // Creates the packs folder on the way, which the next line needs in order to write its file
  // there.
  fs::create_directories(data / "packs" / ".maps-9-16.partial-1" / "stages");
  std::ofstream(data / "packs" / ".maps-9-16.download-1") << "half a pack";
  // A second instance on the same folder stands for the next start of the game. No frame runs, so
  // the clearing must happen in the constructor.
  ContentPacks again(*engine, (data / "packs").string());
  EXPECT_TRUE(PacksFolder().empty()) << PacksFolder().front();
}

TEST_F(ContentPackTest, AnIndexBeyondTheListIsRefused) {
  auto* script = engine->world().CreateObject("Downloads")->AddComponent<playGameScript>();
  script->url = {server->Url("maps.twpack")};
  script->sha256 = {digest};
  script->sceneNames = {"maps-9-16"};
  // Lets the script send its normal first request, so that what follows is about the bad indices
  // alone.
  engine->RunFrames(1);
  errors.clear();
  script->playGamePressed(3);
  script->playGamePressed(-1);
  // One error per call: 3 is past the end of a list of 1, and -1 lies before its start.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Content pack 3 is not in the list of 1"), std::string::npos) << errors[0];
}

TEST_F(ContentPackTest, APackWithAForeignFileNameIsRefusedWhole) {
  std::string pack = ReadFile(served / "maps.twpack");
  // Changes the first mention of the name into a path that would climb out of the install folder.
  pack.replace(pack.find("stages/9A.json"), 14, "../../evil.json");
  std::ofstream(root / "evil.twpack", std::ios::binary) << pack;
  std::string error;
  // Read gets no digest here, so the name check stands on its own: even a pack whose digest
  // matches would be refused.
  EXPECT_FALSE(ContentPack::Read((root / "evil.twpack").string(), error));
  EXPECT_NE(error.find("'../../evil.json' is not a stage or solution file name"), std::string::npos) << error;
}

TEST_F(ContentPackTest, AListOfFilesThatIsNotStrictJsonIsRefused) {
  // The header line, read as strictly as the stage files: no key twice, no NaN, no comments.
  std::string pack = ReadFile(served / "maps.twpack");
  // The header is the pack's second line: it begins after the first newline and ends before the
  // second.
  size_t begin = pack.find('\n') + 1, end = pack.find('\n', begin);
  std::string header = pack.substr(begin, end - begin);
  // The cases below cut off the first or last character and assume it is a brace, so the form of
  // the line is checked first.
  ASSERT_EQ(header.rfind("{\"files\":", 0), 0u) << header.substr(0, 40);
  struct Case {
    std::string header;
    const char* expected;
  };
  // The first case puts an empty list before the real one, giving the key twice. The second swaps
  // the closing brace for a NaN entry and a new brace. The third replaces the whole line with a
  // comment.
  const std::vector<Case> cases = {
      {"{\"files\": [], " + header.substr(1), "has a broken list of files (the pack's second line: has the key \"files\" twice"},
      {header.substr(0, header.size() - 1) + ", \"size\": NaN}", "has a broken list of files (the pack's second line: JSON syntax error"},
      {"// files", "has a broken list of files (the pack's second line: JSON syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Only the header changes; the first line and everything from the second newline on are kept.
    // Truncating removes what the previous case wrote.
    std::ofstream(root / "strict.twpack", std::ios::binary | std::ios::trunc) << pack.substr(0, begin) << c.header << pack.substr(end);
    std::string error;
    EXPECT_FALSE(ContentPack::Read((root / "strict.twpack").string(), error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  // The untouched pack, written the same way to the same path, must be accepted. This shows that
  // the refusals above come from the header and not from how the file was rebuilt.
  std::ofstream(root / "strict.twpack", std::ios::binary | std::ios::trunc) << pack;
  EXPECT_TRUE(ContentPack::Read((root / "strict.twpack").string(), error)) << error;
}

}  // namespace
}  // namespace tw
