/*
 * Photographs the stage with the canvases hidden, then either saves the picture as a PNG or shows
 * it as a preview texture. Both coroutines follow the same order: hide, wait for the end of the
 * frame, read the screen, restore. ClickShare prepares the subject before its coroutine uses it in
 * the status text, and a successful share leaves lastPath for OpenFolder. The preview texture
 * stays held by its id until ReleasePreview removes it.
 */
#include "services/Share/ShareButton.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Desktop.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"

namespace tw {

void ShareButton::VisitRefs(RefVisitor& v) {
  v(canvas);
  v(status);
  v(openFolderButton);
}

const MethodTable* ShareButton::Methods() const {
  static const MethodTable table = MakeMethods<ShareButton>({{"ClickShare", &ShareButton::ClickShare},
                                                             {"Shoot", &ShareButton::Shoot},
                                                             {"ReleasePreview", &ShareButton::ReleasePreview},
                                                             {"OpenFolder", &ShareButton::OpenFolder}});
  return &table;
}

void ShareButton::ClickShare() {
  shareMessage = std::string(kMessage) + storePage;
  subject = "Trusswork";
  // Without a LevelLoad in the world the subject stays "Trusswork"; an unnamed stage 2C gives
  // "Trusswork, stage 2C".
  if (auto* loader = gameObject()->world().FindObjectOfType<LevelLoad>()) {
    subject += ", stage " + loader->stageCode();
    if (!loader->stageName().empty()) subject += ": " + loader->stageName();
  }
  StartCoroutine(ShareSequence());
}

void ShareButton::Shoot() { StartCoroutine(PreviewSequence()); }

// Calls come in pairs: true fills hiddenCanvases_, and false enables the canvases in that list and
// empties it.
void ShareButton::HideCanvases(bool hidden) {
  // Every screen canvas, not only the two named ones: the picture shows the stage alone.
  if (hidden) {
    // This frame is drawn whatever the render interval: the picture is read back at its end.
    Graphics& graphics = Graphics::Of(engine());
    graphics.RenderFrame(engine().clock().frameCount());
    graphics.Invalidate();
    hiddenCanvases_.clear();
    for (Canvas* c : gameObject()->world().FindObjectsOfType<Canvas>()) {
      hiddenCanvases_.emplace_back(c);
      c->set_enabled(false);
    }
    return;
  }
  // A canvas may have gone while the coroutine was waiting, so each reference is resolved again
  // and skipped when null.
  for (auto& ref : hiddenCanvases_)
    if (Canvas* c = ref.get()) c->set_enabled(true);
  hiddenCanvases_.clear();
}

// Returns an empty string when there is no cache folder, which ShareSequence reports as a failed
// save.
std::string ShareButton::NewPicturePath() const {
  namespace fs = std::filesystem;
  std::string dir = Desktop::CacheDir();
  if (dir.empty()) return {};
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // A new name for every share: a second share in the same second gets the next number.
  for (int n = 1;; ++n) {
    fs::path p = fs::path(dir) / ("trusswork-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    std::error_code ec;
    // With an error code passed in, a failed lookup returns false instead of throwing, so the loop
    // ends with that name and WritePng decides whether it is usable.
    if (!fs::exists(p, ec)) return p.string();
  }
}

Routine ShareButton::ShareSequence() {
  HideCanvases(true);
  // The canvases were only just disabled; the screen must be read after a frame has been drawn
  // without them.
  co_await WaitForEndOfFrame{};
  Image shot = Capture::ReadScreen(engine());
  // Restored before any file work, so the early return on a failed save cannot leave the screen
  // without its canvases.
  HideCanvases(false);
  std::string path = NewPicturePath();
  if (path.empty() || !Capture::WritePng(shot, path)) {
    if (status) status->set_text("Could not save the screenshot.");
    Log::Error("Cannot write the shared screenshot" + (path.empty() ? std::string() : " to " + path));
    co_return;
  }
  // Set only after a successful write, so a failed share leaves OpenFolder pointing at the
  // previous picture.
  lastPath = path;
  ++shares;
  // A clipboard failure does not fail the share: the status then names the folder instead.
  bool copied = Desktop::SetClipboardText(path);
  if (status)
    status->set_text(subject + "\nSaved " + std::filesystem::path(path).filename().string() +
                     (copied ? " - its path is on the clipboard." : " in " + std::filesystem::path(path).parent_path().string()));
  if (openFolderButton) openFolderButton->SetActive(true);
  Log::Debug("Screenshot saved to " + path);
}

Routine ShareButton::PreviewSequence() {
  HideCanvases(true);
  co_await WaitForEndOfFrame{};
  Image shot = Capture::ReadScreen(engine());
  HideCanvases(false);
  TextureTable& textures = Graphics::Of(engine()).textures();
  // With no preview held the id is 0, so Replace is not tried and Add supplies a new id.
  if (previewTexture && textures.Replace(previewTexture, std::move(shot))) {
    // the same id, new pixels
  } else {
    previewTexture = textures.Add(std::move(shot));
  }
  if (auto* image = canvas ? canvas->GetComponent<UiImage>() : nullptr) {
    image->spriteTextureId = previewTexture;
    image->color = {1, 1, 1, 1};
  }
}

// Detaches the image before removing the texture, so the image is not left with a removed id.
// Resetting the id to 0 makes a repeat call harmless, as when the panel closes and OnDestroy
// follows.
void ShareButton::ReleasePreview() {
  if (!previewTexture) return;
  if (auto* image = canvas ? canvas->GetComponent<UiImage>() : nullptr) image->spriteTextureId = 0;
  Graphics::Of(engine()).textures().Remove(previewTexture);
  previewTexture = 0;
}

void ShareButton::OpenFolder() {
  if (lastPath.empty()) return;
  std::string folder = std::filesystem::path(lastPath).parent_path().string();
  bool opened = Desktop::Open(folder);
  // If the file manager does not open, the player still learns where the pictures are.
  if (status) status->set_text(opened ? "Opened " + folder : "Your pictures are in " + folder);
}

}  // namespace tw
