#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/EngineSystem.h"

namespace tw {

class Engine;
class AudioSource;
struct AudioClip;

/// Owns the sound device (OpenAL Soft) and plays what the AudioSources ask for; added with
/// engine.AddSystem<AudioSystem>(engine). Each frame (EndFrame) it pushes every source's
/// volume, pitch and loop flag to its voices, applies the listener volume, and frees the
/// voices that finished.
///
/// When no device opens (a machine without sound hardware) the game runs silently: this is
/// logged once, and every AudioSource call keeps working on its own clock. Sounds follow real
/// time, not the game's time scale: a paused game keeps its clicks and loops (`set_paused`
/// silences everything for a pause screen that wants that).
class AudioSystem : public EngineSystem {
 public:
  /// `deviceName` empty opens the default device.
  explicit AudioSystem(Engine& engine, const std::string& deviceName = "");
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool hasDevice() const { return device_ != nullptr; }
  /// Scales everything (on top of the AudioListener's volume).
  void set_masterVolume(float v) { masterVolume_ = v; }
  float masterVolume() const { return masterVolume_; }
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  /// Voices sounding on the device now (0 without a device).
  int activeVoiceCount() const;

  void EndFrame() override;

  // ----- called by AudioSource -----
  void StartVoice(AudioSource& source);
  void StopVoices(AudioSource& source);
  void PauseVoice(AudioSource& source, bool paused);
  void StartOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale);
  void Release(AudioSource& source);

 private:
  struct Voice {
    unsigned source = 0;       // AL source name
    float volumeScale = 1;     // one-shots: scale on the source's volume
    bool oneShot = false;
  };
  unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);
  unsigned NewAlSource();
  void PushParams(const AudioSource& owner, const Voice& v);

  Engine& engine_;
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool floatSamples_ = false;
  float masterVolume_ = 1;
  bool paused_ = false;
  // Uploaded clips; holding the clip keeps its address from being reused by another clip.
  struct CachedBuffer {
    std::shared_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  std::unordered_map<AudioSource*, std::vector<Voice>> voices_;
  std::vector<unsigned> freeSources_;
  Ref<AudioListener> listener_;
};

}  // namespace tw
