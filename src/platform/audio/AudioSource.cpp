/*
 * Keeps the play state and clock of one sound source, and passes changes on to the AudioSystem
 * when there is one. Play, Stop and the pause calls set the fields first and then drive the
 * voices; Update moves the clock on by real time through Advance, which ends clips that have run
 * out. One-shots have clocks of their own, so they run on while the main clip is paused.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace tw {

AudioSystem* AudioSource::System() const {
  return gameObject() ? engine().GetSystem<AudioSystem>() : nullptr;
}

const MethodTable* AudioSource::Methods() const {
  static const MethodTable table = MakeMethods<AudioSource>(
      {{"Play", &AudioSource::Play}, {"Stop", &AudioSource::Stop}, {"Pause", &AudioSource::Pause}, {"UnPause", &AudioSource::UnPause}});
  return &table;
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  if (AudioSystem* s = System()) s->StartVoice(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
  if (AudioSystem* s = System()) s->StopVoices(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (AudioSystem* s = System()) s->PauseVoice(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSystem* s = System()) s->PauseVoice(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->sampleCount() == 0) return;
  oneShots_.push_back({oneShot, 0});
  if (AudioSystem* s = System()) s->StartOneShot(*this, oneShot, volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The system keys its voices by this object's address, so they must go before the object does.
void AudioSource::OnDestroy() {
  if (AudioSystem* s = System()) s->Release(*this);
}

void AudioSource::Update() { Advance(engine().clock().unscaledDeltaTime()); }

void AudioSource::Advance(float realSeconds) {
  float step = realSeconds * std::max(pitch, 0.0f);
  if (playing_ && !paused_ && clip) {
    time_ += step;
    float len = clip->length();
    if (time_ >= len) {
      if (loop && len > 0) {
        // The overshoot carries over: a 2 s clip at 2.3 s goes on from 0.3 s.
        time_ = std::fmod(time_, len);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

}  // namespace tw
