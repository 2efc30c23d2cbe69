/*
 * Exposes ButtonClick by name through the method table and plays its clip only when both source
 * and clip are set.
 */
#include "services/AudioMenu.h"

#include "platform/audio/AudioSource.h"

namespace tw {

void AudioMenu::VisitRefs(RefVisitor& v) { v(Audio); }

const MethodTable* AudioMenu::Methods() const {
  static const MethodTable table = MakeMethods<AudioMenu>({{"ButtonClick", &AudioMenu::ButtonClick}});
  return &table;
}

void AudioMenu::ButtonClick() {
  if (Audio && Button) Audio->PlayOneShot(Button);
}

}  // namespace tw
