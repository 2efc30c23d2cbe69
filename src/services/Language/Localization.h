#pragma once
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tw {

class Engine;

/// The game's phrase tables and current language. Texts are written in English in the code
/// (the English text is the key, as gettext has it); each other language is a PO file
/// data/phrases/<code>.po. A phrase a language lacks shows in English and is reported once.
/// Localized labels follow `revision()`, which changes with the language.
class Localization : public EngineSystem {
 public:
  struct Language {
    std::string code;  ///< "en", "id"
    std::string name;  ///< in its own language, for the language window
  };

  /// The engine's localization; made on first use with the installed phrase files.
  static Localization& Of(Engine& engine);
  /// The phrase files of `phrasesDir` (an unreadable or broken entry is reported and skipped).
  explicit Localization(const std::string& phrasesDir);

  static const std::vector<Language>& Languages();
  const std::string& language() const { return language_; }
  /// Switches language (unknown codes are refused); every localized label follows.
  bool SetLanguage(const std::string& code);
  int revision() const { return revision_; }

  /// `english` in the current language.
  std::string Translate(std::string_view english);
  /// A label's text in the current language when it is one of the game's phrases (en.po
  /// lists them) or fills one of its phrases with placeholders ("Stage {0}" for "Stage 3C");
  /// any other text (a number, a stage code, a name) as it is.
  std::string TranslateLabel(const std::string& text);
  /// The English phrase `text` is, or fills (with the placeholders' values); false for no phrase.
  bool MatchPhrase(const std::string& text, std::string& phrase, std::vector<std::string>& arguments) const;
  /// Makes every label of `engine`'s UI follow the language.
  void TranslateLabelsOf(Engine& engine);
  /// Whether `language` has a phrase for `english` (English has every phrase).
  bool Has(const std::string& language, std::string_view english) const;

 private:
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables_;  // by language code
  std::unordered_map<std::string, std::string> english_;  // the phrases (en.po)
  struct Pattern {
    std::string phrase;
    std::regex match;         // "Stage {0}" as ^Stage (.+)$
    std::vector<int> order;   // placeholder number of each group
  };
  std::vector<Pattern> patterns_;  // phrases with placeholders
  std::string language_ = "en";
  int revision_ = 0;
  std::set<std::string, std::less<>> reported_;
};

/// `english` in the engine's current language: for texts the code puts together.
std::string Tr(Engine& engine, std::string_view english);
/// The same with "{0}", "{1}" … replaced by `args`.
std::string Tr(Engine& engine, std::string_view english, const std::vector<std::string>& args);
/// `text` with "{0}", "{1}" … replaced by `args`.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& args);

}  // namespace tw
