#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tw {

class Download;
class Engine;

/// Where a content pack comes from: its address and the SHA-256 authored beside it.
/// A "file:" address without slashes after the colon is read from the game's data folder.
struct PackSource {
  std::string name;    ///< the pack's folder name: letters, digits and '-'
  std::string url;     ///< http, https or file
  std::string sha256;  ///< 64 hex digits
};

/// The installed content packs and the fetching of new ones. A pack is downloaded into a
/// temporary file, used only when its SHA-256 matches the authored digest and every file in
/// it reads as a stage or solution, and then installed by renaming a finished folder into
/// place: a failed, cut-short or tampered download leaves nothing behind but one message,
/// and the next request tries again. One download runs per pack however often it is asked for.
class ContentPacks : public EngineSystem {
 public:
  enum class State { Idle, Downloading, Installed, Failed };
  struct Status {
    State state = State::Idle;
    float progress = 0;  ///< 0 … 1 while downloading
    std::string message; ///< why it failed
  };

  /// Packs live in `root`/<name> (the data folder's "packs").
  ContentPacks(Engine& engine, std::string root);
  ~ContentPacks() override;

  /// The packs the game fetches by default: data/packs.json in the game's data folder.
  static std::vector<PackSource> Authored();

  /// Starts fetching `source` unless it is installed or being fetched already.
  void Request(const PackSource& source);
  Status StatusOf(const std::string& name) const;
  /// Downloads started since the game started (for tests and the log).
  int downloadsStarted() const { return started_; }

  /// Finishes the downloads that are done (checks, installs, reports).
  void BeginFrame() override;

 private:
  struct Job {
    PackSource source;
    std::string temp;
    std::unique_ptr<Download> download;
  };
  void Finish(Job& job, Status& status);
  std::string FolderOf(const std::string& name) const { return root_ + "/" + name; }

  Engine& engine_;
  std::string root_;
  std::map<std::string, Job> running_;
  std::map<std::string, Status> status_;
  int started_ = 0;
};

}  // namespace tw
