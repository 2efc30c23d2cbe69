#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"
#include "progress/StageList.h"

namespace tw {

/// Stage-card pictures, kept as PNG files in the cache folder so the menu does not redraw
/// 128 landscapes at every start. A picture is named after its stage code and a hash of the
/// stage file's bytes, so editing a stage file draws a fresh picture (and drops the old one).
/// A cache folder that cannot be written only costs the redraw.
class PreviewCache {
 public:
  /// `directory` empty: $XDG_CACHE_HOME/trusswork/previews, else ~/.cache/trusswork/previews.
  /// The stages are those of `stages` (the installed ones).
  PreviewCache(std::string directory, StageList stages);

  /// The picture of a stage, or nothing when the stage is not shipped (no stage file) or its
  /// file cannot be read as a stage.
  std::optional<Image> Get(const std::string& code);
  /// Whether the stage's file exists (a stage "coming" later has none).
  bool Shipped(const std::string& code) const;

  /// Pictures drawn (not read from the cache) since construction.
  int drawn() const { return drawn_; }
  static std::string DefaultDirectory();

 private:
  const std::string& PathOf(const std::string& code) const;
  std::string dir_;
  StageList stages_;
  int drawn_ = 0;
};

}  // namespace tw
