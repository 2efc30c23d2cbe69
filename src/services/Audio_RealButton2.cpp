/*
 * Passes button presses to the AudioManager on the audio object and the AudioSemiLoop on its first
 * child, both looked up by Find.
 */
#include "services/Audio_RealButton2.h"

#include "platform/engine/World.h"
#include "services/AudioManager.h"
#include "services/AudioSemiLoop.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* Audio_RealButton2::Methods() const {
  static const MethodTable table = MakeMethods<Audio_RealButton2>(
      {{"ExcuteSemi_Audio", &Audio_RealButton2::ExcuteSemi_Audio}, {"ButtonAudio", &Audio_RealButton2::ButtonAudio}});
  return &table;
}

void Audio_RealButton2::Start() { Find(); }

void Audio_RealButton2::Find() {
  // Once the object is found the lookup is not repeated; until then each press tries again, so an
  // object missing at Start can still be picked up.
  if (_audioObject) return;
  _audioObject.Reset(gameObject()->world().Find(Names::kAudio));
  if (!_audioObject) return;
  _audio.Reset(_audioObject->GetComponent<AudioManager>());
  Transform& t = _audioObject->transform();
  // Without a child, _semi stays empty and ExcuteSemi_Audio does nothing.
  _semi.Reset(t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<AudioSemiLoop>() : nullptr);
}

void Audio_RealButton2::ExcuteSemi_Audio() {
  Find();
  if (_semi) _semi->ExcuteAudio();
}

void Audio_RealButton2::ButtonAudio() {
  Find();
  if (_audio) _audio->ButtonClick();
}

void Audio_RealButton2::VisitRefs(RefVisitor& v) {
  v(_audioObject);
  v(_audio);
  v(_semi);
}

}  // namespace tw
