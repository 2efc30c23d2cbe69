// Phrase tables and languages: every phrase the code uses is in both tables; a broken PO
// entry loses only itself; a missing phrase shows in English, reported once; switching the
// language in the menu's language window changes visible labels and is remembered; the
// first-run prompt shows once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/GameData.h"
#include "progress/SavedProgress.h"
#include "services/GameServiceConfig.h"
#include "services/Language/FirstLanguage.h"
#include "services/Language/LanguageWindow.h"
#include "services/Language/Localization.h"
#include "services/Language/PhraseFile.h"
#include "shared/ChildAt.h"
#include "support/TempDir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// Every English text the code hands to Tr(…) or Localized(…), and the settings' names.
std::set<std::string> PhrasesInCode() {
  std::set<std::string> keys;
  const std::regex tr(R"re(\bTr\([^,"()]*(?:\(\))?,\s*"((?:[^"\\]|\\.)*)")re");
  const std::regex localized(R"re(\bLocalized\(.*,\s*"((?:[^"\\]|\\.)*)"\)\s*;)re");
  for (const auto& entry : fs::recursive_directory_iterator(TRUSSWORK_TEST_DIR "/../src")) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      for (const auto* re : {&tr, &localized})
        for (std::sregex_iterator m(line.begin(), line.end(), *re), end; m != end; ++m) keys.insert((*m)[1].str());
  }
  GameServiceConfig services = GameServiceConfig::Installed();
  for (const auto& list : {services.achievements, services.leaderboards})
    for (const auto& e : list) keys.insert(e.name);
  return keys;
}

TEST(Phrases, EveryPhraseTheCodeUsesIsInBothTables) {
  auto keys = PhrasesInCode();
  ASSERT_GT(keys.size(), 20u) << "the scan found the code's phrases";
  for (const char* lang : {"en", "id"}) {
    PhraseFile file = PhraseFile::Load(GameDataDir() + "/phrases/" + lang + ".po");
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    for (const auto& key : keys) EXPECT_TRUE(file.phrases.count(key)) << lang << ".po lacks \"" << key << "\"";
  }
}

/// Every text a label shows in the menu and on a stage (hidden panels too), as a player
/// would see it in English: texts with words, not numbers, codes or developer tools.
std::set<std::string> LabelsOnScreen() {
  std::set<std::string> texts;
  const std::regex words("[A-Za-z]{2}");
  const std::regex stageCode("^[0-9]{1,2}[A-H]$");
  for (const char* scene : {"Menu", "Scene_Gameplay"}) {
    fs::path store = fs::temp_directory_path() / ("tw-labels-" + std::to_string(::getpid()));
    Engine engine;
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = store.string();
    InstallGame(engine, cl);
    engine.scenes().LoadSceneImmediate(scene);
    engine.RunFrames(5);
    for (auto* t : engine.world().FindObjectsOfType<UiText>(true))
      if (std::regex_search(t->text, words) && !std::regex_match(t->text, stageCode) && !t->text.starts_with("Dev:"))
        texts.insert(t->text);
    engine.world().DestroyAll();
    fs::remove_all(store);
  }
  return texts;
}

TEST(Phrases, EveryLabelOfTheMenuAndAStageIsInBothTables) {
  auto labels = LabelsOnScreen();
  ASSERT_GT(labels.size(), 20u);
  Localization l(GameDataDir() + "/phrases");
  std::string missing;
  for (const auto& text : labels) {
    std::string phrase;
    std::vector<std::string> arguments;
    if (!l.MatchPhrase(text, phrase, arguments))
      missing += "\n  \"" + text + "\" (not in en.po)";
    else if (!l.Has("id", phrase))
      missing += "\n  \"" + phrase + "\" (not in id.po)";
  }
  EXPECT_TRUE(missing.empty()) << "labels that are no phrase:" << missing;
}

TEST(Phrases, ABrokenEntryLosesOnlyItselfAndNamesItsLine) {
  const std::string po =
      "msgid \"Close\"\n"
      "msgstr \"Tutup\"\n"
      "\n"
      "msgid \"Language\n"  // line 4: no closing quote
      "msgstr \"Bahasa\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"OK\"\n"
      "msgstr \"Oke\"\n"
      "\n"
      "msgid \"Two\"\n"
      "\"lines\"\n"
      "msgstr \"Dua\"\n"
      "\"baris\"\n"
      "msgid \"Next\"\n"
      "msgstr \"\"\n";
  PhraseFile file = PhraseFile::Parse(po, "id.po");
  ASSERT_EQ(file.problems.size(), 1u);
  EXPECT_EQ(file.problems[0], "id.po:4: the msgid text is not a properly quoted string");
  EXPECT_EQ(file.phrases.at("Close"), "Tutup");
  EXPECT_EQ(file.phrases.at("Twolines"), "Duabaris");
  EXPECT_FALSE(file.phrases.count("Language"));
  EXPECT_FALSE(file.phrases.count("OK")) << "fuzzy entries fall back to English";
  EXPECT_FALSE(file.phrases.count("Next")) << "an empty translation falls back to English";
}

TEST(Phrases, AFileThatIsNoPoFileGivesABoundedListOfProblems) {
  // Some other file under the PO name: every line a problem, and still the good entry loads.
  std::string po = "msgid \"Close\"\nmsgstr \"Tutup\"\n\n";
  for (int i = 0; i < 5000; ++i) po += "<p>not a phrase " + std::to_string(i) + "</p>\n\n";
  PhraseFile file = PhraseFile::Parse(po, "id.po");
  ASSERT_EQ(file.problems.size(), PhraseFile::kMaxListedProblems + 1);
  EXPECT_EQ(file.problems[0], "id.po:4: '<p>not a phrase 0</p' is not a msgid, msgstr or quoted text");
  EXPECT_EQ(file.problems.back(), "id.po: 4980 more broken entries, not listed");
  EXPECT_EQ(file.phrases.at("Close"), "Tutup");
  // At the limit exactly, every problem is listed and no count line is added.
  std::string few;
  for (size_t i = 0; i < PhraseFile::kMaxListedProblems; ++i) few += "oops\n\n";
  EXPECT_EQ(PhraseFile::Parse(few, "id.po").problems.size(), PhraseFile::kMaxListedProblems);
}

TEST(Phrases, AMissingPhraseShowsInEnglishReportedOnce) {
  fs::path dir = fs::temp_directory_path() / ("tw-phrases-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "id.po") << "msgid \"Close\"\nmsgstr \"Tutup\"\n";
  Localization l(dir.string());
  ASSERT_TRUE(l.SetLanguage("id"));
  EXPECT_FALSE(l.SetLanguage("xx"));
  std::string errors;
  auto previous = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors += std::string(line) + "\n";
  });
  EXPECT_EQ(l.Translate("Close"), "Tutup");
  EXPECT_EQ(l.Translate("Leaderboards"), "Leaderboards");
  EXPECT_EQ(l.Translate("Leaderboards"), "Leaderboards");
  Log::SetSink(std::move(previous));
  EXPECT_EQ(errors, "Phrases: no id phrase for \"Leaderboards\"; it shows in English.\n");
  fs::remove_all(dir);
}

/// The menu with the game's systems, headless, driven by the pointer.
class MenuLanguage : public ::testing::Test {
 protected:
  void TearDown() override { engine.reset(); }
  void Start() {
    if (engine) engine->input().RemoveSource(&script);
    engine = std::make_unique<Engine>();
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir;
    InstallGame(*engine, cl);
    engine->input().AddSource(&script);
    engine->scenes().LoadSceneImmediate("Menu");
    engine->RunFrames(2);
  }
  void Click(Vec2 at) {
    script.Click(engine->clock().frameCount() + 1, at);
    engine->RunFrames(4);
  }
  std::string Label(const std::string& button) {
    GameObject* b = engine->world().Find(button);
    return b ? ChildAt(b, 0)->GetComponent<UiText>()->text : "(no " + button + ")";
  }
  GameObject* Prompt() { return engine->world().FindIncludingInactive("FirstLanguage"); }

  test::TempDir temp{"tw-language"};
  std::string dir = temp.str();
  ScriptedInput script;
  std::unique_ptr<Engine> engine;
};

TEST_F(MenuLanguage, TheFirstRunPromptSetsTheLanguageOnceAndTheWindowSwitchesItLive) {
  Start();
  ASSERT_TRUE(Prompt() && Prompt()->activeSelf()) << "a fresh store asks for the language";
  Click({640 + 145, 360 + 10});  // "Bahasa Indonesia" on the prompt
  EXPECT_EQ(Label("AchievementsButton"), "Pencapaian") << "labels follow at once, even under the prompt";
  Click({640, 360 - 120});  // OK
  EXPECT_FALSE(Prompt()->activeSelf());
  EXPECT_EQ(SavedProgress::Of(*engine).GetInt("language"), 1);

  Start();  // the next start: no prompt, the language kept
  EXPECT_FALSE(Prompt()->activeSelf());
  EXPECT_EQ(Label("AchievementsButton"), "Pencapaian");
  EXPECT_EQ(Label("LanguageButton"), "Bahasa");

  Click({95, 96});  // the language window
  ASSERT_TRUE(engine->world().Find("LanguageWindow"));
  Click({640 - 145, 360 + 10});  // English
  EXPECT_EQ(Label("AchievementsButton"), "Achievements");
  EXPECT_EQ(Label("LanguageButton"), "Language");
  Click({640, 360 - 100});  // Close
  EXPECT_FALSE(engine->world().Find("LanguageWindow"));
}

}  // namespace
}  // namespace tw
