#pragma once
#include <string>
#include <vector>

namespace tw {

/// A sound in memory: mono float samples (-1..1) at `sampleRate`. Shared read-only between
/// sources (std::shared_ptr<const AudioClip>); the audio system uploads it once per device.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  /// Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0; }
};

}  // namespace tw
