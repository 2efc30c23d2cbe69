#include "services/AudioManager.h"

namespace tw {

void AudioManager::Play(const char* clip, float) {
  // The effect source on this object plays the clip once the audio layer is wired in.
  lastEffect_ = clip;
  ++effectCount_;
}

}  // namespace tw
