#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class AudioSource;
class CarControl_Connect;
class SingleBar;

/// The test vehicle's engine loop on the first child of "Audio": silent while building,
/// its pitch follows the engine speed of the driver, and a truck hisses once when its
/// air brake lets go.
class AudioSemiLoop : public Behaviour<AudioSemiLoop> {
 public:
  // ----- template (the scene sets the sources and clips) -----
  Ref<AudioSource> Audio;  ///< the looping source
  std::shared_ptr<const AudioClip> Car_Engine, Truck_Engine, HeadTruck_Engine;
  Ref<AudioSource> SFX_AudioSource;  ///< one-shot brake sounds
  std::shared_ptr<const AudioClip> MediumTruckBrakeClip, HeavyTruckBrakeClip;

  // ----- run-time state -----
  bool Allowed = false;  ///< the loop may play (test run only)
  Ref<CarControl_Connect> EngineControl;  ///< set by the test-run controller
  Ref<SingleBar> FromStartVehicle;        ///< the Run toggle
  bool Car_VH = false, Truch_VH = false, HeadTruck_VH = false;  ///< vehicle classes on the stage
  float volume_current = 1;
  bool _wasBraking = false;

  /// The Run button: starts the loop when Run is off (about to go on), stops it otherwise.
  void ExcuteAudio();
  void playEngineSound();
  void StopAudio();
  /// The brake sound of the stage's vehicle class (nothing for a car).
  void PlayBrakeSound();
  bool playing() const;

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
