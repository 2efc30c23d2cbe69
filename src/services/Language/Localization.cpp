#include "services/Language/Localization.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/GameData.h"
#include "services/Language/PhraseFile.h"

namespace tw {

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
    if (lang.code == "en") continue;  // the code's own texts
    PhraseFile file = PhraseFile::Load(phrasesDir + "/" + lang.code + ".po");
    for (const std::string& problem : file.problems) Log::Error("Phrases: " + problem);
    tables_[lang.code] = std::move(file.phrases);
  }
}

bool Localization::SetLanguage(const std::string& code) {
  for (const Language& lang : Languages())
    if (lang.code == code) {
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
  std::string key = language_ + ":" + std::string(english);
  if (reported_.insert(key).second)
    Log::Error("Phrases: no " + language_ + " phrase for \"" + std::string(english) + "\"; it shows in English.");
  return std::string(english);
}

std::string Tr(Engine& engine, std::string_view english) { return Localization::Of(engine).Translate(english); }

std::string Tr(Engine& engine, std::string_view english, const std::vector<std::string>& args) {
  return FillPlaceholders(Tr(engine, english), args);
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string mark("{");
    mark.append(std::to_string(i)).push_back('}');
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

}  // namespace tw
