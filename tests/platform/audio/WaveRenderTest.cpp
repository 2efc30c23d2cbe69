#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"

extern char** environ;

namespace tw {
namespace {

// OpenAL Soft reads its configuration once per process, so the rendering happens in a child
// run of this test program with the wave-file driver configured in its environment.
constexpr const char* kChildFlag = "TW_WAVE_CHILD";

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<float> left, right;
};

bool ReadWav(const std::string& path, Wav& w) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(f)), {});
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return false;
  auto u16 = [&](size_t o) { std::uint16_t v; std::memcpy(&v, d.data() + o, 2); return v; };
  auto u32 = [&](size_t o) { std::uint32_t v; std::memcpy(&v, d.data() + o, 4); return v; };
  for (size_t o = 12; o + 8 <= d.size();) {
    std::uint32_t size = u32(o + 4);
    if (!std::memcmp(d.data() + o, "fmt ", 4)) {
      w.format = u16(o + 8);
      w.channels = u16(o + 10);
      w.rate = static_cast<int>(u32(o + 12));
      w.bits = u16(o + 22);
      if (w.format == 0xFFFE && size >= 40) w.format = u16(o + 8 + 24);  // extensible: sub-format tag
    } else if (!std::memcmp(d.data() + o, "data", 4)) {
      // The writer may leave the data size unset if stopped early; take what is there.
      size_t n = std::min<size_t>(size ? size : d.size() - o - 8, d.size() - o - 8) / (4 * std::max(w.channels, 1));
      for (size_t i = 0; i < n; ++i) {
        float l, r;
        std::memcpy(&l, d.data() + o + 8 + i * 4 * w.channels, 4);
        std::memcpy(&r, d.data() + o + 8 + i * 4 * w.channels + 4, 4);
        w.left.push_back(l);
        w.right.push_back(r);
      }
      return true;
    }
    o += 8 + size + (size & 1);
  }
  return false;
}

struct Level {
  float peak = 0, rms = 0;
  size_t first = 0, last = 0;  // first and last sample above the silence threshold
};

Level Measure(const std::vector<float>& v, float threshold) {
  Level l;
  double sum = 0;
  bool any = false;
  for (size_t i = 0; i < v.size(); ++i) {
    float a = std::fabs(v[i]);
    l.peak = std::max(l.peak, a);
    if (a > threshold) {
      if (!any) l.first = i;
      l.last = i;
      any = true;
    }
  }
  if (!any) return l;
  for (size_t i = l.first; i <= l.last; ++i) sum += double(v[i]) * v[i];
  l.rms = static_cast<float>(std::sqrt(sum / double(l.last - l.first + 1)));
  return l;
}

std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

/// Runs in the child: play the named clip once through the engine and wait for it in real time.
TEST(WaveChild, PlayClip) {
  const char* clipName = std::getenv(kChildFlag);
  if (!clipName) GTEST_SKIP() << "runs only as the child of WaveRender tests";
  ClipLibrary lib;
  {
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(engine);
    ASSERT_TRUE(audio->hasDevice());
    auto* src = engine.world().CreateObject("Audio")->AddComponent<AudioSource>();
    src->clip = lib.Get(clipName);
    src->volume = 1;
    engine.RunFrames(3);  // let the device start before the sound
    src->Play();
    // The wave driver renders in real time: step the engine at the wall clock until the
    // clip has ended, then a little longer so its tail reaches the file.
    auto start = std::chrono::steady_clock::now();
    while (src->isPlaying() || audio->activeVoiceCount() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.Frame(0.01);
      ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
}

class WaveRender : public ::testing::TestWithParam<const char*> {};

TEST_P(WaveRender, ClipReachesTheFileWithItsLengthAndLevel) {
  const char* name = GetParam();
  auto dir = std::filesystem::temp_directory_path() / ("tw_wave_" + std::to_string(getpid()) + "_" + name);
  std::filesystem::create_directories(dir);
  std::string wav = (dir / "out.wav").string(), conf = (dir / "wave.conf").string();
  {
    std::ofstream c(conf);
    c << "[general]\nchannels = stereo\nsample-type = float32\nfrequency = 44100\n[wave]\nfile = " << wav << "\n";
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ALSOFT_", 7) && std::strncmp(*e, kChildFlag, std::strlen(kChildFlag))) env.emplace_back(*e);
  env.push_back("ALSOFT_DRIVERS=wave");
  env.push_back("ALSOFT_CONF=" + conf);
  env.push_back(std::string(kChildFlag) + "=" + name);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = SelfPath(), filter = "--gtest_filter=WaveChild.PlayClip";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed";

  Wav w;
  ASSERT_TRUE(ReadWav(wav, w)) << wav;
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.rate, 44100);
  EXPECT_EQ(w.bits, 32);
  EXPECT_EQ(w.format, 3);  // IEEE float

  ClipLibrary lib;
  auto clip = lib.Get(name);
  Level ref = Measure(clip->samples(), 1e-3f * 0.7f);
  Level l = Measure(w.left, 1e-3f * 0.5f), r = Measure(w.right, 1e-3f * 0.5f);
  // A sound without position is heard from the centre: both channels alike.
  EXPECT_NEAR(l.peak, r.peak, 1e-4);
  EXPECT_NEAR(l.rms, r.rms, 1e-4);
  // The centre pan spreads the mono clip over two channels at a fixed gain; whatever that
  // gain is, peak and RMS must scale by the same factor if the file holds the clip.
  // (OpenAL Soft 1.19 on stereo output gives 0.596.)
  float gain = l.peak / ref.peak;
  EXPECT_GT(gain, 0.5f);
  EXPECT_LT(gain, 1.01f);
  EXPECT_NEAR(l.rms / ref.rms, gain, 0.03f * gain);
  // Sounding for the clip's length (the quiet ends fall under the threshold alike).
  float seconds = static_cast<float>(l.last - l.first) / 44100.0f;
  float refSeconds = static_cast<float>(ref.last - ref.first) / 44100.0f;
  EXPECT_NEAR(seconds, refSeconds, 0.01f);
  // The file covers at least the silence before and the whole clip.
  EXPECT_GE(static_cast<float>(w.left.size()) / 44100.0f, clip->length());
  std::filesystem::remove_all(dir);
  RecordProperty("gain", std::to_string(gain));
}

INSTANTIATE_TEST_SUITE_P(Clips, WaveRender, ::testing::Values("win", "break"));

}  // namespace
}  // namespace tw
