/*
 * Loads one phrase table per language and turns English text into the current language. Texts the
 * code puts together go through Tr to Translate, an exact lookup by the English text. Finished
 * labels go through TranslateLabel, which works backwards from the shown text to the phrase behind
 * it, translates that phrase and puts the captured values back in. SetLanguage touches no label
 * itself: it raises a revision number, which label code compares with the one it last showed.
 */
#include "services/Language/Localization.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameData.h"
#include "services/Language/PhraseFile.h"

namespace tw {
namespace {
// Makes the literal parts of a phrase match only themselves: "Ready?" becomes "Ready\?", where a
// bare "?" would make the "y" optional.
std::string EscapeForRegex(const std::string& literal) {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(literal, kSpecial, R"(\$&)");
}
}  // namespace

const std::vector<Localization::Language>& Localization::Languages() {
  static const std::vector<Language> kLanguages{{"en", "English"}, {"id", "Bahasa Indonesia"}};
  return kLanguages;
}

Localization& Localization::Of(Engine& engine) {
  if (auto* l = engine.GetSystem<Localization>()) return *l;
  return *engine.AddSystem<Localization>(GameDataDir() + "/phrases");
}

Localization::Localization(const std::string& phrasesDir) {
  for (const Language& lang : Languages()) {
    PhraseFile file = PhraseFile::Load(phrasesDir + "/" + lang.code + ".po");
    for (const std::string& problem : file.problems) Log::Error("Phrases: " + problem);
    // English is the code's own text; its file lists which texts are phrases.
    (lang.code == "en" ? english_ : tables_[lang.code]) = std::move(file.phrases);
  }
  // Phrases with placeholders also match the labels they fill; longer phrases first, so
  // the most specific one wins.
  static const std::regex kPlaceholder(R"(\{([0-9])\})");
  // Builds one pattern for each phrase with placeholders: "Stage {0}" gives "^Stage (.+?)$" with
  // order {0}, and "{1} of {0}" gives order {1, 0}, since groups count by position and not by
  // placeholder number.
  for (const auto& [phrase, unused] : english_) {
    std::string re = "^";
    std::vector<int> order;
    size_t last = 0;
    for (std::sregex_iterator m(phrase.begin(), phrase.end(), kPlaceholder), end; m != end; ++m) {
      size_t at = static_cast<size_t>(m->position());
      re += EscapeForRegex(phrase.substr(last, at - last));
      // Needs at least one character and takes as few as it can: "{0} {1}" matched against "a b c"
      // gives "a" and "b c".
      re += "(.+?)";
      order.push_back((*m)[1].str()[0] - '0');
      last = at + static_cast<size_t>(m->length());
    }
    // Phrases without placeholders need no pattern; MatchPhrase finds them by lookup in english_.
    if (order.empty()) continue;
    re += EscapeForRegex(phrase.substr(last)) + "$";
    patterns_.push_back({phrase, std::regex(re), order});
  }
  std::sort(patterns_.begin(), patterns_.end(),
            [](const Pattern& a, const Pattern& b) { return a.phrase.size() > b.phrase.size(); });
}

bool Localization::SetLanguage(const std::string& code) {
  for (const Language& lang : Languages())
    if (lang.code == code) {
      // Choosing the current language again succeeds but keeps the revision, so labels are not
      // refreshed for nothing.
      if (language_ != code) {
        language_ = code;
        ++revision_;
      }
      return true;
    }
  return false;
}

bool Localization::Has(const std::string& language, std::string_view english) const {
  if (language == "en") return true;
  auto table = tables_.find(language);
  return table != tables_.end() && table->second.count(std::string(english)) > 0;
}

std::string Localization::Translate(std::string_view english) {
  if (language_ == "en" || english.empty()) return std::string(english);
  auto table = tables_.find(language_);
  if (table != tables_.end())
    if (auto it = table->second.find(std::string(english)); it != table->second.end()) return it->second;
  // The language is part of the key, so a phrase missing from two languages is reported once for
  // each.
  std::string key = language_ + ":" + std::string(english);
  if (reported_.insert(key).second)
    Log::Error("Phrases: no " + language_ + " phrase for \"" + std::string(english) + "\"; it shows in English.");
  return std::string(english);
}

bool Localization::MatchPhrase(const std::string& text, std::string& phrase, std::vector<std::string>& arguments) const {
  arguments.clear();
  // An exact phrase wins over every pattern and leaves `arguments` empty.
  if (english_.count(text)) {
    phrase = text;
    return true;
  }
  std::smatch m;
  for (const Pattern& p : patterns_) {
    if (!std::regex_match(text, m, p.match)) continue;
    phrase = p.phrase;
    for (size_t g = 0; g < p.order.size(); ++g) {
      // Puts each value at its placeholder's number: for "{1} of {0}" and the text "3 of 7", the
      // first group resizes to two slots and sets slot 1 to "3", then slot 0 gets "7".
      size_t slot = static_cast<size_t>(p.order[g]);
      if (arguments.size() <= slot) arguments.resize(slot + 1);
      arguments[slot] = m[g + 1].str();
    }
    return true;
  }
  return false;
}

std::string Localization::TranslateLabel(const std::string& text) {
  std::string phrase;
  std::vector<std::string> arguments;
  // English skips the pattern search altogether, as the text would come back unchanged.
  if (language_ == "en" || !MatchPhrase(text, phrase, arguments)) return text;
  return FillPlaceholders(Translate(phrase), arguments);
}

void Localization::TranslateLabelsOf(Engine& engine) {
  // Both callbacks hold `this`, so this object must live as long as the UI can call them.
  if (auto* ui = engine.GetSystem<UiSystem>())
    ui->SetTranslator([this](const std::string& text) { return TranslateLabel(text); }, [this] { return revision_; });
}

std::string Tr(Engine& engine, std::string_view english) { return Localization::Of(engine).Translate(english); }

std::string Tr(Engine& engine, std::string_view english, const std::vector<std::string>& args) {
  return FillPlaceholders(Tr(engine, english), args);
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& args) {
  // The search resumes after the inserted value, so an argument that contains its own mark cannot
  // loop forever. A mark with no argument, such as "{2}" with two arguments, stays in the text.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string mark("{");
    mark.append(std::to_string(i)).push_back('}');
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

}  // namespace tw
