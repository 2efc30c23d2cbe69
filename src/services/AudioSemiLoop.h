#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The vehicle engine loop on the first child of "Audio"; silent while building.
class AudioSemiLoop : public Behaviour<AudioSemiLoop> {
 public:
  bool Allowed = false;  ///< the loop may play (test run only)
  bool playing = false;

  void playEngineSound() {
    if (Allowed) playing = true;
  }
  void StopAudio() { playing = false; }
};

}  // namespace tw
