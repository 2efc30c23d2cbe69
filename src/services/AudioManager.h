#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class AudioSource;
class UiSlider;

/// The effects player on the object "Audio": create, destroy, delete, button and break
/// sounds on one effect source at the volume of the in-stage slider, which also sets the
/// engine loop's and the ambient source's volume.
class AudioManager : public Behaviour<AudioManager> {
 public:
  // ----- template (the scene sets the sources and clips) -----
  Ref<AudioSource> Audio;  ///< plays every effect
  std::shared_ptr<const AudioClip> Destroy, Create, Button, Delete, BreakMetal, Tester, EngineStart;
  Ref<UiSlider> Slide;     ///< the volume slider
  Ref<AudioSource> Other1; ///< the engine loop's source
  Ref<AudioSource> Other2; ///< the ambient source
  float AdjustVol_Laut = 0.5f;  ///< share of the slider value for the ambient source

  // ----- run-time state -----
  float FromSlide = 1;  ///< the slider value, last read

  void UpdateVolume();
  void CreateClick() { Play(Create, FromSlide, "create"); }
  void DestroyClick() { Play(Destroy, FromSlide, "destroy"); }
  void DeleteSound() { Play(Delete, FromSlide, "delete"); }
  void ButtonClick() { Play(Button, FromSlide, "click"); }
  /// Metal breaking, a little softer than the other effects.
  void Break() { Play(BreakMetal, FromSlide * 0.75f, "break"); }
  void TesterCall();

  /// The last effect asked for and how many effects were asked for (diagnostics, tests).
  const std::string& lastEffect() const { return lastEffect_; }
  int effectCount() const { return effectCount_; }

  void Start() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Play(const std::shared_ptr<const AudioClip>& clip, float volume, const char* what);
  std::string lastEffect_;
  int effectCount_ = 0;
};

}  // namespace tw
