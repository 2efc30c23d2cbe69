#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class AudioManager;
class AudioSemiLoop;

/// What the run-time buttons call for sound: the click, and the engine-loop switch that the
/// Run button calls before its toggle counts the press.
class Audio_RealButton2 : public Behaviour<Audio_RealButton2> {
 public:
  Ref<GameObject> _audioObject;
  Ref<AudioManager> _audio;
  Ref<AudioSemiLoop> _semi;

  void ExcuteSemi_Audio();
  void ButtonAudio();

  void Start() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Find();
};

}  // namespace tw
