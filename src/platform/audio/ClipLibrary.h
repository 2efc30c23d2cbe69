#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tw {

/// The game's sounds, synthesised (no sound files) when a sound device first plays them: "click", "tick", "create",
/// "destroy", "break", "engine" (a seamless 1 s loop; raise the source's pitch with the
/// engine speed), "splash", "water" (a seamless ambient loop) and "win" (a jingle).
/// Every clip peaks at or below 0.8, so several playing together rarely clip.
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = 44100);

  /// The named clip, or null for an unknown name.
  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  std::vector<std::string> names() const;

  /// One clip by name (null for an unknown name); the same name always gives the same samples.
  static std::shared_ptr<AudioClip> Synthesize(std::string_view name, int sampleRate);

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace tw
