/*
 * Turns the calls of AudioSources into OpenAL sources and buffers. StartVoice and StartOneShot
 * take an AL source from NewAlSource, attach the clip's data through Buffer and set gain and pitch
 * with PushParams before playing. EndFrame then refreshes the parameters of live voices and hands
 * finished ones back to the free list, which StopVoices also fills. Without a context no voice is
 * made, so the remaining calls find nothing to do.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tw {

namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }
}  // namespace

AudioSystem::AudioSystem(Engine& engine, const std::string& deviceName) : engine_(engine) {
  ALCdevice* dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!dev) {
    Log::Info("Audio: no sound device could be opened; the game runs silently.");
    return;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    Log::Info("Audio: the sound device has no usable context; the game runs silently.");
    return;
  }
  // Stored only once both exist, so a null context_ marks the silent mode that the other methods
  // test for.
  device_ = dev;
  context_ = ctx;
  floatSamples_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  // Every sound is heard without position: no distance fall-off.
  alDistanceModel(AL_NONE);
}

AudioSystem::~AudioSystem() {
  if (!context_) return;
  // Sources go before buffers, since OpenAL will not delete a buffer still attached to a source,
  // and both need the context to be current.
  for (auto& [owner, list] : voices_)
    for (Voice& v : list) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
  for (unsigned s : freeSources_) alDeleteSources(1, &s);
  for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

// Uploads a clip on its first use and gives back the same AL buffer from then on; uploaded buffers
// stay until the destructor.
unsigned AudioSystem::Buffer(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.buffer;
  ALuint b = 0;
  alGenBuffers(1, &b);
  auto bytes = [](size_t n, size_t each) { return static_cast<ALsizei>(n * each); };
  const std::vector<float>& samples = clip->samples();  // a synthesised clip is made here, on its first play
  if (floatSamples_) {
    alBufferData(b, alGetEnumValue("AL_FORMAT_MONO_FLOAT32"), samples.data(), bytes(samples.size(), sizeof(float)),
                 clip->sampleRate);
  } else {
    std::vector<std::int16_t> pcm(samples.size());
    // Clamping keeps the cast in range: 1.5 becomes 1 and then 32767, while 0.5 gives 16383.
    for (size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<std::int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), bytes(pcm.size(), sizeof(std::int16_t)), clip->sampleRate);
  }
  buffers_[clip.get()] = CachedBuffer{clip, b};
  return b;
}

unsigned AudioSystem::NewAlSource() {
  ALuint s = 0;
  if (!freeSources_.empty()) {
    s = freeSources_.back();
    freeSources_.pop_back();
  } else {
    alGenSources(1, &s);
  }
  // A relative position of zero puts the sound at the listener, wherever that is.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  alSourcei(s, AL_BUFFER, 0);
  return s;
}

void AudioSystem::PushParams(const AudioSource& owner, const Voice& v) {
  // A one-shot at scale 0.5 on a source of volume 0.5 gets gain 0.25; the main voice has scale 1.
  float gain = owner.mute ? 0 : std::max(owner.volume, 0.0f) * v.volumeScale;
  alSourcef(v.source, AL_GAIN, gain);
  // The device needs a positive rate; a source at pitch 0 is simply held silent.
  alSourcef(v.source, AL_PITCH, std::max(owner.pitch, 0.01f));
  if (owner.pitch <= 0) alSourcef(v.source, AL_GAIN, 0);
  if (!v.oneShot) alSourcei(v.source, AL_LOOPING, owner.loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::StartVoice(AudioSource& source) {
  if (!context_ || !source.clip || source.clip->sampleCount() == 0) return;
  auto& list = voices_[&source];
  auto main = std::find_if(list.begin(), list.end(), [](const Voice& v) { return !v.oneShot; });
  if (main == list.end()) {
    list.push_back(Voice{NewAlSource(), 1, false});
    main = list.end() - 1;
  }
  // A playing or paused source refuses a new buffer, so it is stopped first; the clip then plays
  // from its start.
  alSourceStop(main->source);
  alSourcei(main->source, AL_BUFFER, static_cast<ALint>(Buffer(source.clip)));
  PushParams(source, *main);
  if (!paused_) alSourcePlay(main->source);
}

void AudioSystem::StartOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!context_) return;
  Voice v{NewAlSource(), volumeScale, true};
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
  // A reused source may still loop from its last voice, and PushParams leaves the flag of
  // one-shots alone.
  alSourcei(v.source, AL_LOOPING, AL_FALSE);
  PushParams(source, v);
  if (!paused_) alSourcePlay(v.source);
  voices_[&source].push_back(v);
}

void AudioSystem::StopVoices(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (Voice& v : it->second) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
  }
  voices_.erase(it);
}

void AudioSystem::PauseVoice(AudioSource& source, bool pause) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (Voice& v : it->second)
    if (!v.oneShot) {
      // Resuming under a system-wide pause stays silent; set_paused(false) plays the voice later,
      // as its owner is no longer paused.
      if (pause) alSourcePause(v.source);
      else if (!paused_) alSourcePlay(v.source);
    }
}

void AudioSystem::Release(AudioSource& source) { StopVoices(source); }

void AudioSystem::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!context_) return;
  for (auto& [owner, list] : voices_)
    for (Voice& v : list) {
      if (paused) {
        alSourcePause(v.source);
      } else if (!(owner->isPaused() && !v.oneShot)) {
        // One-shots resume even if their owner is paused, because Pause holds the main clip alone.
        alSourcePlay(v.source);
      }
    }
}

int AudioSystem::activeVoiceCount() const {
  int n = 0;
  for (auto& [owner, list] : voices_)
    for (const Voice& v : list) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) ++n;
    }
  return n;
}

void AudioSystem::EndFrame() {
  if (!context_) return;
  // Searches the scene only while no listener is held.
  if (!listener_) listener_.Reset(engine_.world().FindObjectOfType<AudioListener>());
  float listener = listener_ ? listener_->volume : 1;
  alListenerf(AL_GAIN, std::max(listener * masterVolume_, 0.0f));
  for (auto it = voices_.begin(); it != voices_.end();) {
    AudioSource& owner = *it->first;
    auto& list = it->second;
    for (auto v = list.begin(); v != list.end();) {
      ALint state = 0;
      alGetSourcei(v->source, AL_SOURCE_STATE, &state);
      // Paused voices report AL_PAUSED and so are kept.
      if (state == AL_STOPPED) {  // finished (one-shot, or a clip that ran out)
        alSourcei(v->source, AL_BUFFER, 0);
        freeSources_.push_back(v->source);
        v = list.erase(v);
        continue;
      }
      PushParams(owner, *v);
      ++v;
    }
    // Erasing returns the next entry, so the walk goes on without a stale iterator.
    it = list.empty() ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace tw
