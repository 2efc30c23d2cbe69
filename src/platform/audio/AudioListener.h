#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The ears of the scene (one, usually on the camera). Every sound in this game is heard
/// without position, so only the listener's `volume` matters: it scales everything heard.
/// Without any listener sounds still play at full volume, so a scene missing one is not mute.
class AudioListener : public Behaviour<AudioListener> {
 public:
  // ----- template -----
  float volume = 1;  ///< 0..1
};

}  // namespace tw
