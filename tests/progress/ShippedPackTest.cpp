// The maps 9-16 pack as shipped: it is what the pack tool makes of its sources, it installs
// from its file: address and opens every stage of maps 9 to 16; a tampered copy installs
// nothing, says so once, and leaves maps 1 to 8 playable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/ContentPacks.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageList.h"
#include "support/RunBinary.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The pack in the data folder is checked from three sides: rebuilt from its sources, installed by
// a running game, and refused after a change to its bytes. The install tests start a headless
// engine on a temporary store, request the authored pack and run frames until its state settles,
// then ask StageList and LevelLoad what can be played. The fixture collects error lines from the
// log, so a test can demand silence or exactly one message.
const fs::path kData = TRUSSWORK_TEST_DIR "/../data";

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes the first entry of the list; at(0) throws if there is none.
PackSource Shipped() {
  auto list = nlohmann::json::parse(ReadFile(kData / "packs.json"));
  const auto& p = list["packs"].at(0);
  return {p["name"], p["url"], p["sha256"]};
}

class ShippedPack : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("tw-shipped-pack-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  std::vector<std::string> errors;
  Log::Sink previous;

  void SetUp() override { fs::create_directories(root / "store"); }
  void TearDown() override {
    // Only StartGame replaces the sink, so an engine is the sign that there is an old one to put
    // back. The pack tool's test never starts a game.
    if (engine) Log::SetSink(std::move(previous));
    // The engine goes before the folder that holds its store.
    engine.reset();
    ::unsetenv("TRUSSWORK_DATA");
    fs::remove_all(root);
  }
  // The sink is set after InstallGame, so the errors counted are those logged once the game is
  // installed. A test that wants another data folder sets TRUSSWORK_DATA before this call.
  void StartGame() {
    engine = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = (root / "store").string();
    InstallGame(*engine, cl);
    previous = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }
  ContentPacks& packs() { return *engine->GetSystem<ContentPacks>(); }
  /// Asks for the authored packs as the menu does and waits for them (at most 10 s).
  ContentPacks::State FetchAuthored() {
    auto authored = ContentPacks::Authored();
    EXPECT_EQ(authored.size(), 1u);
    // ASSERT macros need a void function, so an empty list is handled by returning a state that no
    // test expects.
    if (authored.empty()) return ContentPacks::State::Idle;
    packs().Request(authored[0]);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // If time runs out the state is still Downloading, and the caller's comparison fails instead
    // of the test hanging.
    while (packs().StatusOf(authored[0].name).state == ContentPacks::State::Downloading &&
           std::chrono::steady_clock::now() < end) {
      engine->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine->RunFrames(2);
    return packs().StatusOf(authored[0].name).state;
  }
  // Loading the scene first gives each call its own LevelLoad, so one stage's result does not lean
  // on the one before.
  bool Opens(int index) {
    engine->scenes().LoadSceneImmediate("Scene_Gameplay");
    return engine->world().FindObjectOfType<LevelLoad>()->LoadStageIndex(index);
  }
};

TEST_F(ShippedPack, IsWhatThePackToolMakesOfItsSources) {
  PackSource source = Shipped();
  EXPECT_EQ(source.url, "file:packs/maps-9-16.twpack");
  fs::path made = root / "made.twpack";
  auto r = test::RunTrusswork("--make-pack " + (kData / "pack-src/maps-9-16").string() + " " + made.string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The tool prints the digest and a newline and nothing else.
  EXPECT_EQ(r.out, source.sha256 + "\n") << "data/packs.json must carry the digest of the rebuilt pack";
  EXPECT_EQ(ReadFile(made), ReadFile(kData / "packs/maps-9-16.twpack"));
}

TEST_F(ShippedPack, InstallsFromItsAddressAndOpensMaps9To16) {
  StartGame();
  ASSERT_EQ(FetchAuthored(), ContentPacks::State::Installed) << (errors.empty() ? "" : errors.front());
  EXPECT_TRUE(errors.empty()) << errors.front();
  StageList installed = StageList::Installed();
  // 16 maps of 8 stages make 128 indices. Map 9 starts at 8 × 8 = 64, and 127 is the last stage of
  // map 16.
  for (int i = 0; i < 128; ++i) EXPECT_FALSE(installed.PathOf(i).empty()) << "stage index " << i;
  EXPECT_TRUE(Opens(64));   // 9A
  EXPECT_TRUE(Opens(127));  // 16H
}

TEST_F(ShippedPack, ATamperedCopyLeavesMaps9To16LockedWithOneMessage) {
  // A copy of the game's data folder whose pack differs from its digest by one letter.
  fs::path data = root / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(kData))
    if (entry.path().filename() != "pack-src") fs::copy(entry.path(), data / entry.path().filename(), fs::copy_options::recursive);
  std::string pack = ReadFile(data / "packs/maps-9-16.twpack");
  // Flipping bit 0x20 changes the case of an ASCII letter: 'M' (0x4D) becomes 'm' (0x6D). The
  // length stays the same. The phrase has to stand in the pack as plain text for this to work.
  pack[pack.find("Marsh crossing")] ^= 0x20;
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the game starts.
  std::ofstream(data / "packs/maps-9-16.twpack", std::ios::binary | std::ios::trunc) << pack;
  ::setenv("TRUSSWORK_DATA", data.c_str(), 1);
  StartGame();
  EXPECT_EQ(FetchAuthored(), ContentPacks::State::Failed);
  // One message for the whole pack, not one for each of its 64 stages.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("does not match its SHA-256"), std::string::npos) << errors[0];
  StageList installed = StageList::Installed();
  for (int i = 64; i < 128; ++i) EXPECT_TRUE(installed.PathOf(i).empty()) << "stage index " << i;
  EXPECT_FALSE(Opens(64));
  EXPECT_TRUE(Opens(0));   // 1A
  EXPECT_TRUE(Opens(63));  // 8H
}

}  // namespace
}  // namespace tw
