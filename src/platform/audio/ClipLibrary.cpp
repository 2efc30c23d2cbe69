#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace tw {

namespace {

constexpr float kTwoPi = 6.2831853f;

/// Repeatable white noise (no global random state).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed) {}
  float Next() {
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>(s_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t s_;
};

struct Builder {
  int rate;
  std::vector<float> out;
  Builder(int sampleRate, float seconds) : rate(sampleRate), out(static_cast<size_t>(seconds * static_cast<float>(sampleRate))) {}
  float T(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  float Seconds() const { return static_cast<float>(out.size()) / static_cast<float>(rate); }
  /// Adds fn(t) for every sample.
  void Add(const std::function<float(float)>& fn) {
    for (size_t i = 0; i < out.size(); ++i) out[i] += fn(T(i));
  }
  /// Scales so the loudest sample is `peak`.
  void Normalize(float peak) {
    float m = 0;
    for (float v : out) m = std::max(m, std::fabs(v));
    if (m > 0)
      for (float& v : out) v *= peak / m;
  }
  /// Short linear fades at both ends so one-shots start and stop without a click.
  void Edges(float in, float outSeconds) {
    size_t a = static_cast<size_t>(in * static_cast<float>(rate)), b = static_cast<size_t>(outSeconds * static_cast<float>(rate));
    for (size_t i = 0; i < a && i < out.size(); ++i) out[i] *= static_cast<float>(i) / static_cast<float>(a);
    for (size_t i = 0; i < b && i < out.size(); ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
  }
};

float Decay(float t, float tau) { return std::exp(-t / tau); }

std::vector<float> Click(int rate, float seconds) {
  Builder b(rate, seconds);
  b.Add([](float t) { return std::sin(kTwoPi * 2000 * t) * Decay(t, 0.006f); });
  b.Edges(0.0005f, 0.003f);
  b.Normalize(0.5f);
  return b.out;
}

std::vector<float> Tick(int rate, float seconds) {
  Builder b(rate, seconds);
  b.Add([](float t) { return std::sin(kTwoPi * 3500 * t) * Decay(t, 0.003f); });
  b.Edges(0.0003f, 0.002f);
  b.Normalize(0.35f);
  return b.out;
}

/// A rising blip: a beam snapped into place.
std::vector<float> Create(int rate, float seconds) {
  Builder b(rate, seconds);
  b.Add([](float t) {
    float phase = kTwoPi * (520 * t + 0.5f * 1800 * t * t);  // 520 Hz sweeping up by 1800 Hz/s
    return (std::sin(phase) + 0.3f * std::sin(2 * phase)) * Decay(t, 0.06f);
  });
  b.Edges(0.003f, 0.02f);
  b.Normalize(0.6f);
  return b.out;
}

/// A falling, slightly noisy blip: a beam taken away.
std::vector<float> Destroy(int rate, float seconds) {
  Builder b(rate, seconds);
  Noise n(7);
  b.Add([&](float t) {
    float phase = kTwoPi * (620 * t - 0.5f * 1600 * t * t);
    return (std::sin(phase) + 0.15f * n.Next()) * Decay(t, 0.08f);
  });
  b.Edges(0.003f, 0.03f);
  b.Normalize(0.6f);
  return b.out;
}

/// A crack: a burst of noise and the inharmonic ring of struck steel.
std::vector<float> Break(int rate, float seconds) {
  Builder b(rate, seconds);
  Noise n(11);
  b.Add([&](float t) {
    float crack = n.Next() * Decay(t, 0.012f);
    float ring = 0.5f * std::sin(kTwoPi * 620 * t) * Decay(t, 0.18f) + 0.35f * std::sin(kTwoPi * 1480 * t) * Decay(t, 0.1f) +
                 0.25f * std::sin(kTwoPi * 2750 * t) * Decay(t, 0.06f);
    return crack + ring;
  });
  b.Edges(0.0005f, 0.04f);
  b.Normalize(0.8f);
  return b.out;
}

/// A 1 s engine hum: a 50 Hz fundamental with falling harmonics and a 25 Hz firing throb.
/// Every component completes whole cycles in 1 s, so the loop has no seam.
std::vector<float> Engine(int rate, float seconds) {
  Builder b(rate, seconds);
  b.Add([](float t) {
    float f = 50;
    float tone = std::sin(kTwoPi * f * t) + 0.5f * std::sin(kTwoPi * 2 * f * t) + 0.3f * std::sin(kTwoPi * 3 * f * t) +
                 0.15f * std::sin(kTwoPi * 5 * f * t);
    float throb = 0.75f + 0.25f * std::sin(kTwoPi * 25 * t);
    return tone * throb;
  });
  b.Normalize(0.5f);
  return b.out;
}

/// Low-passed noise with a falling cut-off: something falling into water.
std::vector<float> Splash(int rate, float seconds) {
  Builder b(rate, seconds);
  Noise n(23);
  float y = 0;
  for (size_t i = 0; i < b.out.size(); ++i) {
    float t = b.T(i);
    float cutoff = 4000 * Decay(t, 0.25f) + 300;
    float a = 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    y += a * (n.Next() - y);
    float env = std::min(t / 0.01f, 1.0f) * Decay(t, 0.2f);
    b.out[i] = y * env;
  }
  b.Edges(0.001f, 0.05f);
  b.Normalize(0.6f);
  return b.out;
}

/// 4 s of gently swelling low-passed noise; the tail is cross-faded into the head so it loops.
std::vector<float> Water(int rate, float loopSeconds) {
  const float fade = 0.5f;
  Builder b(rate, loopSeconds + fade);
  Noise n(31);
  float y = 0, y2 = 0;
  for (size_t i = 0; i < b.out.size(); ++i) {
    float t = b.T(i);
    float a = 1 - std::exp(-kTwoPi * 600 / static_cast<float>(rate));
    y += a * (n.Next() - y);
    y2 += a * (y - y2);
    float swell = 0.7f + 0.3f * std::sin(kTwoPi * 0.5f * t);  // two swells per loop
    b.out[i] = y2 * swell;
  }
  size_t loopN = static_cast<size_t>(loopSeconds * static_cast<float>(rate)), fadeN = b.out.size() - loopN;
  std::vector<float> out(b.out.begin(), b.out.begin() + static_cast<long>(loopN));
  for (size_t i = 0; i < fadeN; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fadeN);
    out[i] = out[i] * w + b.out[loopN + i] * (1 - w);
  }
  b.out = std::move(out);
  b.Normalize(0.3f);
  return b.out;
}

/// C5 E5 G5 then a held C6: a short bright arpeggio for a finished stage.
std::vector<float> Win(int rate, float seconds) {
  Builder b(rate, seconds);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  const float starts[] = {0, 0.12f, 0.24f, 0.36f};
  const float lengths[] = {0.14f, 0.14f, 0.14f, 0.62f};
  for (int k = 0; k < 4; ++k) {
    float f = notes[k], s = starts[k], len = lengths[k];
    b.Add([=](float t) {
      float u = t - s;
      if (u < 0 || u > len) return 0.0f;
      float env = std::min(u / 0.005f, 1.0f) * Decay(u, len * 0.45f) * std::min((len - u) / 0.01f, 1.0f);
      return env * (std::sin(kTwoPi * f * u) + 0.25f * std::sin(kTwoPi * 2 * f * u) + 0.1f * std::sin(kTwoPi * 3 * f * u));
    });
  }
  b.Edges(0.001f, 0.02f);
  b.Normalize(0.7f);
  return b.out;
}

/// A clip's name, its length (the loop's, for the loops) and how its samples are made.
struct Recipe {
  const char* name;
  float seconds;
  std::vector<float> (*make)(int rate, float seconds);
};
constexpr Recipe kRecipes[] = {{"click", 0.03f, Click},   {"tick", 0.015f, Tick},  {"create", 0.18f, Create},
                               {"destroy", 0.25f, Destroy}, {"break", 0.45f, Break}, {"engine", 1.0f, Engine},
                               {"splash", 0.7f, Splash},  {"water", 4.0f, Water},  {"win", 1.0f, Win}};

}  // namespace

std::shared_ptr<AudioClip> ClipLibrary::Synthesize(std::string_view name, int sampleRate) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) {
      // As many samples as the recipe's Builder makes; the samples wait for their first reader.
      size_t count = static_cast<size_t>(r.seconds * static_cast<float>(sampleRate));
      return std::make_shared<AudioClip>(r.name, sampleRate, count, [r, sampleRate] { return r.make(sampleRate, r.seconds); });
    }
  return nullptr;
}

ClipLibrary::ClipLibrary(int sampleRate) {
  for (const Recipe& r : kRecipes) clips_.emplace(r.name, Synthesize(r.name, sampleRate));
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

}  // namespace tw
