#pragma once
#include "platform/engine/World.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

namespace tw {

/// The sound manager's button click, which every screen button plays; nothing without one.
inline void PlayButtonClick(World& world) {
  if (GameObject* audio = world.Find(Names::kAudio))
    if (auto* sound = audio->GetComponent<AudioManager>()) sound->ButtonClick();
}

}  // namespace tw
