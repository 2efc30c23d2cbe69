// Rating and update prompts on the real menu: the automatic offer at the counts that call
// for it and never without a store page; the dialog's stars and what each variant's Rate
// does (the desktop opener is a stand-in that records what it was asked to open); the
// update check against a local HTTP server: newer offers, garbled or offline does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "progress/GameData.h"
#include "progress/SavedProgress.h"
#include "services/Rating/InAppUpdate.h"
#include "services/Rating/RateGame.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// A data folder like the installed one, with our own service settings, and a desktop
/// opener that writes down each address it is given.
class RatingFixture : public ::testing::Test {
 protected:
  test::TempDir temp{"tw-rating"};
  fs::path root = temp.path();
  void SetUp() override {
    fs::create_directories(root / "data");
    for (const char* dir : {"stages", "solutions", "phrases"})
      fs::create_symlink(fs::path(GameDataDir()) / dir, root / "data" / dir);
    fs::create_directories(root / "bin");
    std::ofstream(root / "bin" / "xdg-open") << "#!/bin/sh\necho \"$1\" >> " << (root / "opened.txt").string() << "\n";
    fs::permissions(root / "bin" / "xdg-open", fs::perms::owner_all);
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((root / "bin").string() + ":" + savedPath).c_str(), 1);
    setenv("TRUSSWORK_DATA", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    Settings("https://store.invalid/trusswork", "");
  }
  void TearDown() override {
    engine.reset();
    setenv("PATH", savedPath.c_str(), 1);
    unsetenv("TRUSSWORK_DATA");
  }
  void Settings(const std::string& storePage, const std::string& versionCheck) {
    std::ifstream in(fs::path(GameDataDir()) / "services.json");  // the installed one (before TRUSSWORK_DATA)
    std::ofstream(root / "data" / "services.json")
        << "{\"storePage\": \"" << storePage << "\", \"versionCheck\": \"" << versionCheck << "\"}";
  }
  void Store(const std::string& key, int value) {
    KeyValueStore store((root / "store").string());
    store.SetInt(key, value);
  }
  void OpenMenu() {
    engine = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = (root / "store").string();
    InstallGame(*engine, cl);
    SavedProgress::Of(*engine).SetInt("language", 1);
    engine->scenes().LoadSceneImmediate("Menu");
  }
  void Seconds(double s) { engine->RunFrames(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
  GameObject* Dialog() { return engine->world().FindIncludingInactive("RateDialog"); }
  std::string Opened() {
    std::ifstream in(root / "opened.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// Runs frames, in real time, until `done` holds (at most 5 s): for background work such
  /// as the update check or the opener.
  template <class Done>
  void Settle(Done done) {
    for (int i = 0; i < 250 && !done(); ++i) {
      engine->RunFrames(1, 1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  /// The fake opener's shell makes the file before its echo writes the line: a whole line counts.
  bool SomethingOpened() {
    std::string opened = Opened();
    return !opened.empty() && opened.back() == '\n';
  }

  std::string savedPath;
  std::unique_ptr<Engine> engine;
};

struct OfferCase {
  int countReview;
  int rated;
  bool storePage;
  bool offered;
};

TEST_F(RatingFixture, TheOfferComesAfterThreeFinishesOnlyForAPlayerWhoHasNotRated) {
  const OfferCase cases[] = {{0, 0, true, false}, {2, 0, true, false}, {3, 0, true, true}, {7, 0, true, true},
                             {3, 1, true, false}, {5, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("countReview " + std::to_string(c.countReview) + ", Rated " + std::to_string(c.rated) +
                 (c.storePage ? ", store page set" : ", no store page"));
    Settings(c.storePage ? "https://store.invalid/trusswork" : "", "");
    Store("countReview", c.countReview);
    Store("Rated", c.rated);
    OpenMenu();
    Seconds(3.7);
    EXPECT_FALSE(Dialog()->activeSelf()) << "not before 3.9 s";
    Seconds(0.4);
    EXPECT_EQ(Dialog()->activeSelf(), c.offered);
    EXPECT_EQ(SavedProgress::Of(*engine).GetInt("countReview"), c.offered ? 0 : c.countReview);
    GameObject* button = engine->world().FindIncludingInactive("RateButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeSelf(), c.storePage && c.rated == 0) << "the menu's Rate button";
    engine.reset();
  }
}

TEST_F(RatingFixture, RateWaitsForAStarAndOnlyHighRatingsGoToTheStore) {
  OpenMenu();
  engine->RunFrames(2);
  auto* dialog = engine->world().FindObjectOfType<RateGame>(true);
  ASSERT_NE(dialog, nullptr);
  dialog->gameObject()->SetActive(true);
  EXPECT_FALSE(dialog->RateButton->interactable) << "no Rate before a star";
  dialog->Star4();
  EXPECT_TRUE(dialog->RateButton->interactable);
  EXPECT_TRUE(dialog->Buttons[3]->activeSelf());
  EXPECT_FALSE(dialog->Buttons[4]->activeSelf());
  dialog->Star3();
  dialog->Rate();
  EXPECT_EQ(SavedProgress::Of(*engine).GetInt("Rated"), 1) << "rated, though nothing opens";
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  dialog->Star5();
  dialog->Rate();
  Settle([&] { return SomethingOpened(); });  // the opener runs on its own
  EXPECT_EQ(Opened(), "https://store.invalid/trusswork\n");

  auto* hint = engine->world().CreateObject("HintRate")->AddComponent<RateGameOnHint>();
  SavedProgress::Of(*engine).SetInt("Rated", 0);
  hint->Star3();
  hint->Rate();
  EXPECT_EQ(SavedProgress::Of(*engine).GetInt("Rated"), 0) << "a low rating on the hint screen is no rating";
}

TEST_F(RatingFixture, AStorePageThatIsNoWebAddressIsNotOpened) {
  Settings("/usr/bin/xterm", "");
  OpenMenu();
  engine->RunFrames(2);
  auto* dialog = engine->world().FindObjectOfType<RateGame>(true);
  dialog->Star5();
  dialog->Rate();  // refused at once, before any opener would start
  EXPECT_FALSE(SomethingOpened());
}

TEST_F(RatingFixture, TheUpdateBoxShowsForANewerVersionOnly) {
  fs::create_directories(root / "served");
  std::ofstream(root / "served" / "newer.json") << R"({"version": "9.1.0", "page": "https://store.invalid/new"})";
  std::ofstream(root / "served" / "same.json") << R"({"version": "1.0.0"})";
  std::ofstream(root / "served" / "garbled.json") << "<html>not a version</html>";
  test::LocalHttpServer server(root / "served", root / "server.log");
  ASSERT_TRUE(server.up());
  struct Case {
    std::string address;
    bool offered;
  };
  const Case cases[] = {{server.Url("newer.json"), true},
                        {server.Url("same.json"), false},
                        {server.Url("garbled.json"), false},
                        {server.Url("missing.json"), false},
                        {"http://127.0.0.1:" + std::to_string(test::LocalHttpServer::FreePort()) + "/v.json", false},
                        {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    Settings("", c.address);
    OpenMenu();
    engine->RunFrames(2);
    auto* update = engine->world().FindObjectOfType<InAppUpdate>(true);
    ASSERT_NE(update, nullptr);
    Settle([&] { return !update->checking(); });
    EXPECT_EQ(update->UpdateBox->activeSelf(), c.offered);
    if (c.offered) {
      EXPECT_EQ(update->offeredVersion, "9.1.0");
      update->UpdateNow();
      Settle([&] { return !update->checking() && SomethingOpened(); });
      EXPECT_EQ(Opened(), "https://store.invalid/new\n");
    }
    engine.reset();
  }
}

TEST(InAppUpdate, VersionsCompareByTheirParts) {
  EXPECT_TRUE(InAppUpdate::IsNewer("1.10", "1.9"));
  EXPECT_TRUE(InAppUpdate::IsNewer("1.0.1", "1.0"));
  EXPECT_FALSE(InAppUpdate::IsNewer("1.0.0", "1.0"));
  EXPECT_FALSE(InAppUpdate::IsNewer("2.x", "1.0"));
  EXPECT_FALSE(InAppUpdate::IsNewer("", "1.0"));
  EXPECT_FALSE(InAppUpdate::IsNewer("1..2", "1.0"));
}

}  // namespace
}  // namespace tw
