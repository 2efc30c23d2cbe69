/*
 * Downloads a small version file, compares it with the running game's version and shows or hides
 * an offer box. Start and UpdateNow both go through Ask, and Update collects the result once the
 * download is done. forUpdateNow_ decides what that result does: fill the box, or open the page
 * straight away. The download pointer doubles as the busy flag, so one check runs at a time.
 */
#include "services/Rating/InAppUpdate.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/Download.h"
#include "platform/render/Desktop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/DialogShade.h"
#include "services/GameService.h"
#include "services/Language/Localization.h"
#include "services/Rating/StorePage.h"
#include "shared/GameVersion.h"
#include "shared/TextFile.h"

namespace tw {
namespace {

std::string VersionCheckAddress(Engine& engine) {
  GameService* service = GameService::Of(engine);
  return service ? service->config().versionCheck : std::string();
}

// Accepts one to four non-negative numbers separated by single dots: "1.10.0" gives 1, 10, 0,
// while "", "1.", "1..2" and "1.2b" are refused. A number too large for long fails as well,
// through the error from from_chars.
bool ParseVersion(const std::string& s, std::vector<long>& out) {
  out.clear();
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    long part = 0;
    auto [next, ec] = std::from_chars(p, end, part);
    if (ec != std::errc() || part < 0) return false;
    out.push_back(part);
    p = next;
    if (p == end) break;
    if (*p != '.') return false;
    ++p;
    if (p == end) return false;
  }
  return !out.empty() && out.size() <= 4;
}

}  // namespace

const MethodTable* InAppUpdate::Methods() const {
  static const MethodTable table = MakeMethods<InAppUpdate>({{"UpdateNow", &InAppUpdate::UpdateNow}, {"Later", &InAppUpdate::Later}});
  return &table;
}

bool InAppUpdate::IsNewer(const std::string& a, const std::string& b) {
  std::vector<long> x, y;
  if (!ParseVersion(a, x) || !ParseVersion(b, y)) return false;
  // Padding with zeros makes "1.2" equal to "1.2.0". The vectors then compare number by number, so
  // 1.10 beats 1.9, which a text comparison would get wrong.
  x.resize(4, 0);
  y.resize(4, 0);
  return x > y;
}

InAppUpdate* InAppUpdate::Build(World& world) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "UpdateCanvas", {1280, 720}, 42);
  // The checker sits on the canvas object and not on the box, so hiding the box does not
  // deactivate it.
  auto* update = canvas->gameObject()->AddComponent<InAppUpdate>();
  UiImage* box = UiFactory::CreateImage(canvas->transform(), "UpdateBox", {0, 0}, {600, 220}, {0.12f, 0.16f, 0.22f, 1});
  UiText* text = UiFactory::CreateText(box->transform(), "Text", "", {0, 45}, {560, 80}, 24);
  text->color = {0.95f, 0.96f, 0.98f, 1};
  UiButton* now = UiFactory::CreateButton(box->transform(), "UpdateButton", "Update", {-110, -60}, {200, 60});
  now->onClick.AddBinding(update, "UpdateNow");
  UiButton* later = UiFactory::CreateButton(box->transform(), "LaterButton", "Later", {110, -60}, {200, 60});
  later->onClick.AddBinding(update, "Later");
  DialogShade::Add(*box->gameObject());
  box->gameObject()->SetActive(false);
  update->UpdateBox.Reset(box->gameObject());
  update->UpdateText.Reset(text);
  return update;
}

void InAppUpdate::Start() {
  std::string dir = Desktop::CacheDir();
  if (dir.empty()) return;
  // The process id keeps two running copies of the game from writing the same file. Without a
  // cache folder the name stays empty and Ask does nothing.
  answerFile_ = dir + "/version-check-" + std::to_string(::getpid()) + ".json";
  forUpdateNow_ = false;
  Ask();
}

void InAppUpdate::Ask() {
  std::string address = VersionCheckAddress(engine());
  if (address.empty() || answerFile_.empty() || download_) return;  // no address: no check
  Download::Options o;
  o.maxBytes = 64 << 10;  // a version file is a few bytes
  o.connectSeconds = 5;
  o.stallSeconds = 10;
  download_ = std::make_shared<Download>(address, answerFile_, o);
}

bool InAppUpdate::Read(std::string& version, std::string& page) const {
  std::string error;
  auto text = ReadTextFile(answerFile_, error);
  if (!text) return false;
  // With exceptions turned off, broken JSON yields a discarded value, which is_object() rejects.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("version") || !json["version"].is_string()) return false;
  version = json["version"].get<std::string>();
  // The page is optional: without it the version can still be offered, but "Update" then has
  // nothing to open.
  page = json.contains("page") && json["page"].is_string() ? json["page"].get<std::string>() : std::string();
  std::vector<long> parts;
  return ParseVersion(version, parts);
}

void InAppUpdate::Update() {
  if (!download_ || !download_->done()) return;
  bool ok = download_->ok();
  if (!ok) Log::Debug("Update check: " + download_->error());
  // Released before the answer is used, so checking() turns false and a later Ask can start.
  download_.reset();
  std::string version, page;
  bool answered = ok && Read(version, page);
  std::error_code ec;
  // Removed after success and failure alike, so no old answer is left to be read; the error-code
  // form does not throw when the file is absent.
  std::filesystem::remove(answerFile_, ec);
  if (forUpdateNow_) {
    // Only what the fresh answer says: nothing to open when it names no page.
    forUpdateNow_ = false;
    if (answered && IsNewer(version, kGameVersion) && !page.empty()) OpenAddress(page);
    return;
  }
  if (answered && IsNewer(version, kGameVersion)) {
    offeredVersion = version;
    offeredPage = page;
    if (UpdateText) UpdateText->set_text(Tr(engine(), "Version {0} of Trusswork is out.", {version}));
    if (UpdateBox) UpdateBox->SetActive(true);
  } else {
    if (UpdateBox) UpdateBox->SetActive(false);
    if (inAppStatus) inAppStatus->set_text("");
  }
}

void InAppUpdate::UpdateNow() {
  // Set before Ask: if a check is already running, Ask returns at once and that check's answer
  // then serves this press.
  forUpdateNow_ = true;
  Ask();
  if (UpdateBox) UpdateBox->SetActive(false);
}

void InAppUpdate::Later() {
  if (UpdateBox) UpdateBox->SetActive(false);
}

void InAppUpdate::OnDestroy() { download_.reset(); }

}  // namespace tw
