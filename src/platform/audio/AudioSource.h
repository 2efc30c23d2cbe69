#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace tw {

class AudioSystem;

/// Plays clips on its object. The state (playing, paused, time) lives here and is kept in
/// real time even without a sound device, so game code reads the same answers on a silent
/// machine. Game time scale does not slow sounds; `pitch` alone sets the playback rate.
/// Methods by name (button bindings): "Play", "Stop", "Pause", "UnPause".
class AudioSource : public Behaviour<AudioSource> {
 public:
  // ----- template -----
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  ///< 0..1
  float pitch = 1;   ///< playback rate; 2 = an octave up and twice as fast
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  // ----- control -----
  /// Plays `clip` from the start (restarts if already playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `oneShot` once alongside whatever plays, at volume × `volumeScale`; Stop ends it too.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // ----- run-time state -----
  /// The clip or a one-shot is sounding (not while paused).
  bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
  bool isPaused() const { return paused_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  size_t oneShotCount() const { return oneShots_.size(); }

  const MethodTable* Methods() const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // ----- driven by the audio system -----
  /// Advances the play clock by `realSeconds` × pitch. This clock, not the device, decides
  /// isPlaying: it gives the same answers with and without sound hardware, and follows the
  /// engine's real time, which headless runs make virtual and repeatable.
  void Advance(float realSeconds);

 private:
  AudioSystem* System() const;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float time;  // seconds played
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace tw
