/*
 * Plays effects through one source and spreads the slider's volume to the others. The effect
 * methods hand Play a clip, a name and a volume based on FromSlide. UpdateVolume refreshes
 * FromSlide; Start runs it once, and it must run again for a later slider change to count.
 */
#include "services/AudioManager.h"

#include "shared/ChildAt.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/ui/UiSlider.h"
#include "services/AudioSemiLoop.h"
#include "shared/Tags.h"

namespace tw {
const MethodTable* AudioManager::Methods() const {
  static const MethodTable table = MakeMethods<AudioManager>({{"UpdateVolume", &AudioManager::UpdateVolume},
                                                              {"ButtonClick", &AudioManager::ButtonClick},
                                                              {"TesterCall", &AudioManager::TesterCall}});
  return &table;
}

void AudioManager::Start() {
  // The scene's screens are built after "Audio", so the slider is looked up here, not in Awake.
  if (!Slide) {
    GameObject* disp = gameObject()->world().FindIncludingInactive(Names::kDCanvasDisp);
    // Walks by position: third child, its first, that one's fourth, then its first, so reordering
    // those children breaks the lookup.
    GameObject* o = ChildAt(ChildAt(ChildAt(ChildAt(disp, 2), 0), 3), 0);
    Slide.Reset(o ? o->GetComponent<UiSlider>() : nullptr);
  }
  if (!Audio) Audio.Reset(gameObject()->GetComponent<AudioSource>());
  UpdateVolume();
}

void AudioManager::UpdateVolume() {
  if (Slide) FromSlide = Slide->value();
  if (Other1) {
    Other1->volume = FromSlide;
    // The loop sets its source's volume from volume_current on each start, so it needs the new
    // value too.
    if (auto* loop = Other1->gameObject()->GetComponent<AudioSemiLoop>()) loop->volume_current = FromSlide;
  }
  if (Other2) Other2->volume = FromSlide * AdjustVol_Laut;
}

void AudioManager::Play(const std::shared_ptr<const AudioClip>& clip, float volume, const char* what) {
  // Recorded before the null check, so requests without a source count too.
  lastEffect_ = what;
  ++effectCount_;
  if (!Audio) return;
  // One effect source: a new effect restarts it (the last call wins).
  Audio->clip = clip;
  Audio->Play();
  Audio->volume = volume;
}

void AudioManager::TesterCall() {
  if (!Audio) return;
  Audio->clip = Tester;
  Audio->Play();
}

void AudioManager::VisitRefs(RefVisitor& v) {
  v(Audio);
  v(Slide);
  v(Other1);
  v(Other2);
}

}  // namespace tw
