/*
 * Requests content packs and shows their download progress. Start fills the lists if url is empty
 * and calls playGamePressed for each pack, which launches a coroutine; that coroutine requests its
 * pack, polls ContentPacks every frame while it downloads, and hands progress and the outcome to
 * Show.
 */
#include "progress/playGameScript.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ContentPacks.h"

namespace tw {

void playGameScript::Start() {
  if (url.empty())
    for (const PackSource& s : ContentPacks::Authored()) {
      url.push_back(s.url);
      sha256.push_back(s.sha256);
      sceneNames.push_back(s.name);
    }
  for (int i = 0; i < static_cast<int>(url.size()); ++i) playGamePressed(i);
}

void playGameScript::playGamePressed(int i) {
  // BundleRoutine indexes all three lists with i unchecked, so each length is tested here.
  if (i < 0 || i >= static_cast<int>(url.size()) || i >= static_cast<int>(sha256.size()) ||
      i >= static_cast<int>(sceneNames.size())) {
    Log::Error("Content pack " + std::to_string(i) + " is not in the list of " + std::to_string(url.size()) +
               "; nothing was fetched.");
    return;
  }
  StartCoroutine(BundleRoutine(i));
}

Routine playGameScript::BundleRoutine(int i) {
  auto* packs = engine().GetSystem<ContentPacks>();
  if (!packs) co_return;
  PackSource source{sceneNames[i], url[i], sha256[i]};
  packs->Request(source);
  while (packs->StatusOf(source.name).state == ContentPacks::State::Downloading) {
    loadingStart = true;
    // Two decimals of the fraction, halves to the even neighbour, as a percentage.
    float p = static_cast<float>(std::nearbyint(packs->StatusOf(source.name).progress * 100.0f));
    Show(p / 100, std::to_string(static_cast<int>(p)) + "%");
    co_await NextFrame{};
  }
  bool wasLoading = loadingStart;
  loadingStart = false;
  ContentPacks::Status done = packs->StatusOf(source.name);
  // The closing message needs loadingStart to have been set: a pack that needs no download, with
  // no other loading, leaves the panel as it was.
  if (done.state == ContentPacks::State::Failed && wasLoading)
    Show(0, done.message);
  else if (done.state == ContentPacks::State::Installed && wasLoading)
    Show(1, "New stages are ready.");
}

void playGameScript::Show(float fill, const std::string& text) {
  if (panel) panel->SetActive(true);
  for (UiImage* image : {fg.get(), fg2.get()})
    if (image) image->fillAmount = fill;
  for (UiText* label : {percent.get(), percent2.get()})
    if (label) label->set_text(text);
}

}  // namespace tw
