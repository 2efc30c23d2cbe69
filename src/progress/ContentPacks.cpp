/*
 * Fetches content packs on request and installs them under one root folder. Request starts a
 * Download into a dot-named temporary file; BeginFrame polls the running jobs and hands the
 * finished ones to Finish, which checks the digest, reads the pack, installs it and refreshes the
 * stage loaders. An entry in status_ outlives its job in running_, so StatusOf can still answer
 * once the transfer is gone.
 */
#include "progress/ContentPacks.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/Download.h"
#include "platform/net/Sha256.h"
#include "progress/ContentPack.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageList.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

bool IsPackName(const std::string& name) {
  // The name becomes a folder and part of a temporary file name, so dots and slashes are refused:
  // it can neither lead out of the root nor look like a leftover file.
  return !name.empty() && name.size() <= 40 &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

bool IsDigest(const std::string& hex) {
  return hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

/// "file:packs/x.twpack" is inside the game's data folder; every other address is as written.
std::string Resolve(const std::string& url) {
  if (url.starts_with("file:") && !url.starts_with("file:/")) return "file://" + GameDataDir() + "/" + url.substr(5);
  return url;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ContentPacks::ContentPacks(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {
  StageList::SetPackRoot(root_);
  // A game killed mid-download or mid-install leaves its temporary files (names starting
  // with '.'); nothing else of ours starts so.
  std::error_code ec;
  // A root that does not exist yet yields an empty listing through ec instead of an exception.
  for (const auto& entry : fs::directory_iterator(root_, ec))
    if (entry.path().filename().string().starts_with(".")) fs::remove_all(entry.path(), ec);
}

ContentPacks::~ContentPacks() {
  // The transfer has to end before its file is removed, or it could still be writing there.
  for (auto& [name, job] : running_) {
    job.download.reset();  // cancels and waits for the transfer
    std::error_code ec;
    fs::remove(job.temp, ec);
  }
}

std::vector<PackSource> ContentPacks::Authored() {
  std::vector<PackSource> out;
  std::ifstream in(GameDataDir() + "/packs.json");
  if (!in) return out;
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
  // so falls into the same error as a wrong layout.
  nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_object() || !list.contains("packs") || !list["packs"].is_array()) {
    Log::Error(GameDataDir() + "/packs.json: must be {\"packs\": [{\"name\", \"url\", \"sha256\"}, …]}");
    return out;
  }
  for (const auto& p : list["packs"]) {
    // Lower-cased here because Finish compares the digest as plain text.
    PackSource s{p.value("name", ""), p.value("url", ""), Lower(p.value("sha256", ""))};
    if (!IsPackName(s.name) || s.url.empty() || !IsDigest(s.sha256)) {
      Log::Error(GameDataDir() + "/packs.json: an entry needs a name (letters, digits, '-'), a url and a 64-digit sha256");
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

void ContentPacks::Request(const PackSource& source) {
  if (running_.count(source.name)) return;  // one download per pack
  Status& status = status_[source.name];
  std::error_code ec;
  // Install renames a finished folder into place, so the folder's existence is enough to count the
  // pack as installed.
  if (fs::is_directory(FolderOf(source.name), ec)) {
    status = {State::Installed, 1, {}};
    return;
  }
  if (!IsPackName(source.name) || !IsDigest(source.sha256)) {
    status = {State::Failed, 0, "Content pack '" + source.name + "' has no usable name or digest; it was not fetched."};
    Log::Error(status.message);
    return;
  }
  fs::create_directories(root_, ec);
  Job job;
  job.source = source;
  job.temp = root_ + "/." + source.name + ".download-" + std::to_string(::getpid());
  Download::Options options;
  options.maxBytes = ContentPack::kMaxBytes;
  job.download = std::make_unique<Download>(Resolve(source.url), job.temp, options);
  ++started_;
  status = {State::Downloading, 0, {}};
  Log::Debug("Content pack '" + source.name + "': fetching " + source.url);
  running_.emplace(source.name, std::move(job));
}

ContentPacks::Status ContentPacks::StatusOf(const std::string& name) const {
  auto it = status_.find(name);
  if (it == status_.end()) return {};
  Status s = it->second;
  // The stored status keeps progress 0 while downloading; the live figure comes from the job.
  if (auto job = running_.find(name); job != running_.end()) s.progress = job->second.download->progress();
  return s;
}

void ContentPacks::BeginFrame() {
  for (auto it = running_.begin(); it != running_.end();) {
    if (!it->second.download->done()) {
      ++it;
      continue;
    }
    // Finish writes the outcome into status_ before the job goes, and the temporary file is
    // removed on success and failure alike. erase returns the next job, so the loop goes on
    // without ++it.
    Finish(it->second, status_[it->first]);
    std::error_code ec;
    fs::remove(it->second.temp, ec);
    it = running_.erase(it);
  }
}

void ContentPacks::Finish(Job& job, Status& status) {
  const PackSource& s = job.source;
  // The message is short enough for the screen; the log line adds the address and the detail.
  auto fail = [&](const std::string& why, const std::string& detail = {}) {
    status = {State::Failed, 0, "Content pack '" + s.name + "' was not installed: " + why + "."};
    Log::Error(status.message + " (" + s.url + (detail.empty() ? "" : ": " + detail) + ")");
  };
  if (!job.download->ok()) return fail("the download failed", job.download->error());
  auto digest = Sha256::OfFile(job.temp);
  // The digest is compared before the pack is parsed, so a damaged download does not reach the
  // reader.
  if (!digest || *digest != s.sha256) return fail("it does not match its SHA-256");
  std::string error;
  auto entries = ContentPack::Read(job.temp, error);
  if (!entries) return fail("its contents are not usable", "the pack " + error);
  if (!ContentPack::Install(*entries, FolderOf(s.name), error)) return fail("it could not be written", error);
  status = {State::Installed, 1, {}};
  Log::Info("Content pack '" + s.name + "' installed: " + std::to_string(entries->size()) + " files.");
  // Stage loaders pick up the new stages at once.
  for (LevelLoad* loader : engine_.world().FindObjectsOfType<LevelLoad>(true)) loader->templates = StageList::Installed();
}

}  // namespace tw
