#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

/// A sound: mono float samples (-1..1) at `sampleRate`. Shared read-only between sources
/// (std::shared_ptr<const AudioClip>); the audio system uploads it once per device.
///
/// A synthesised clip knows its length at once and makes its samples when they are first
/// read, which only the sound device's upload does: the game's play clock needs lengths
/// alone, so a run without a sound device (headless) never synthesises a sample.
class AudioClip {
 public:
  AudioClip(std::string clipName, int rate, std::vector<float> samples)
      : name(std::move(clipName)), sampleRate(rate), count_(samples.size()), samples_(std::move(samples)) {}
  /// `make` must return exactly `sampleCount` samples; it runs at most once.
  AudioClip(std::string clipName, int rate, size_t sampleCount, std::function<std::vector<float>()> make)
      : name(std::move(clipName)), sampleRate(rate), count_(sampleCount), make_(std::move(make)) {}

  std::string name;
  int sampleRate = 44100;

  size_t sampleCount() const { return count_; }
  /// Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(count_) / static_cast<float>(sampleRate) : 0; }
  const std::vector<float>& samples() const {
    if (make_) {
      samples_ = make_();
      make_ = nullptr;
    }
    return samples_;
  }

 private:
  size_t count_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
};

}  // namespace tw
