#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tw {
namespace {

/// An engine whose audio system found no device (a machine without sound hardware).
struct SilentScene {
  std::vector<std::string> log;
  Log::Sink previous;
  Engine engine;
  AudioSystem* audio;
  ClipLibrary clips;
  AudioSource* source;

  SilentScene() {
    setenv("ALSOFT_DRIVERS", "null", 0);  // no probing of sound servers in CI
    previous = Log::SetSink([this](Log::Level, std::string_view line) { log.emplace_back(line); });
    audio = engine.AddSystem<AudioSystem>(engine, "no such sound device");
    source = engine.world().CreateObject("Audio")->AddComponent<AudioSource>();
  }
  ~SilentScene() { Log::SetSink(previous); }
  int SilentLines() const {
    int n = 0;
    for (auto& l : log) n += l.find("silently") != std::string::npos;
    return n;
  }
};

TEST(AudioWithoutDevice, SourcesKeepStateInRealTime) {
  SilentScene s;
  EXPECT_FALSE(s.audio->hasDevice());
  s.source->clip = s.clips.Get("win");
  float len = s.source->clip->length();
  ASSERT_GT(len, 0.5f);
  s.source->Play();
  EXPECT_TRUE(s.source->isPlaying());
  s.engine.clock().set_timeScale(0);  // a paused game does not stop sounds
  s.engine.RunFrames(30, 1.0 / 60.0);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_NEAR(s.source->time(), 0.5f, 1e-3);

  s.source->Pause();
  s.engine.RunFrames(30);
  EXPECT_FALSE(s.source->isPlaying());
  EXPECT_TRUE(s.source->isPaused());
  EXPECT_NEAR(s.source->time(), 0.5f, 1e-3);
  s.source->UnPause();
  s.source->pitch = 2;  // twice as fast: the rest of the clip takes half as long
  int frames = static_cast<int>((len - 0.5f) / 2 * 60) - 2;
  s.engine.RunFrames(frames);
  EXPECT_TRUE(s.source->isPlaying());
  s.engine.RunFrames(4);
  EXPECT_FALSE(s.source->isPlaying());
  EXPECT_EQ(s.SilentLines(), 1);
}

TEST(AudioWithoutDevice, LoopOneShotStopAndBindings) {
  SilentScene s;
  s.source->clip = s.clips.Get("engine");
  s.source->loop = true;
  ASSERT_TRUE(s.source->SendMessage("Play"));  // as a UI button binding would
  s.engine.RunFrames(150);  // 2.5 s of a 1 s loop
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_NEAR(s.source->time(), 0.5f, 1e-3);
  s.source->Stop();
  EXPECT_FALSE(s.source->isPlaying());

  auto click = s.clips.Get("click");
  s.source->PlayOneShot(click, 0.5f);
  s.source->PlayOneShot(click, 0.5f);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_EQ(s.source->oneShotCount(), 2u);
  s.engine.RunFrames(1);
  EXPECT_TRUE(s.source->isPlaying());  // 30 ms clip, 16.7 ms later
  s.engine.RunFrames(1);
  EXPECT_FALSE(s.source->isPlaying());
  EXPECT_EQ(s.source->oneShotCount(), 0u);
  EXPECT_EQ(s.SilentLines(), 1);
}

TEST(AudioWithoutDevice, PlayOnAwakeAndDisable) {
  SilentScene s;
  GameObject* o = s.engine.world().CreateObject("Ambient");
  o->SetActive(false);
  auto* water = o->AddComponent<AudioSource>();
  water->clip = s.clips.Get("water");
  water->loop = true;
  water->playOnAwake = true;
  EXPECT_FALSE(water->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(water->isPlaying());
  s.engine.RunFrames(10);
  o->SetActive(false);  // hidden sources fall silent
  EXPECT_FALSE(water->isPlaying());
}

}  // namespace
}  // namespace tw
