#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// The effects player on the object "Audio": create, destroy, delete, button and break sounds
/// at the volume of the in-stage slider.
class AudioManager : public Behaviour<AudioManager> {
 public:
  float FromSlide = 1;  ///< the volume slider's value, last read

  void CreateClick() { Play("create", FromSlide); }
  void DestroyClick() { Play("destroy", FromSlide); }
  void DeleteSound() { Play("delete", FromSlide); }
  void ButtonClick() { Play("click", FromSlide); }
  void Break() { Play("break", FromSlide * 0.75f); }

  /// The last effect asked for and how many effects were asked for (diagnostics, tests).
  const std::string& lastEffect() const { return lastEffect_; }
  int effectCount() const { return effectCount_; }

 private:
  void Play(const char* clip, float volume);
  std::string lastEffect_;
  int effectCount_ = 0;
};

}  // namespace tw
