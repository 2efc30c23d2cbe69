/*
 * Runs the vehicle's engine loop and brake sound. ExcuteAudio chooses between playEngineSound and
 * StopAudio from the Run toggle, and the vehicle flags choose the clip. FixedUpdate, once
 * EngineControl is set, moves the pitch with the engine speed and watches the air brake to call
 * PlayBrakeSound on release.
 */
#include "services/AudioSemiLoop.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "testrun/CarControl_Connect.h"
#include "testrun/SingleBar.h"
#include "testrun/TestRunNames.h"

namespace tw {

const MethodTable* AudioSemiLoop::Methods() const {
  static const MethodTable table = MakeMethods<AudioSemiLoop>({{"ExcuteAudio", &AudioSemiLoop::ExcuteAudio},
                                                               {"playEngineSound", &AudioSemiLoop::playEngineSound},
                                                               {"StopAudio", &AudioSemiLoop::StopAudio}});
  return &table;
}

void AudioSemiLoop::Start() {
  // Looked up at start: the Run toggle is built after "Audio".
  if (GameObject* o = gameObject()->world().FindIncludingInactive(TestRunNames::kStartChild))
    FromStartVehicle.Reset(o->GetComponent<SingleBar>());
  if (!Audio) Audio.Reset(gameObject()->GetComponent<AudioSource>());
  if (Audio) {
    Audio->clip = Car_Engine;
    volume_current = Audio->volume;
  }
}

void AudioSemiLoop::ExcuteAudio() {
  if (FromStartVehicle && FromStartVehicle->Active)
    StopAudio();
  else
    playEngineSound();
}

void AudioSemiLoop::playEngineSound() {
  if (!Allowed || !Audio) return;
  // Later checks win: with both Car_VH and HeadTruck_VH set, the head truck clip plays; with no
  // flag set the clip stays as it was.
  if (Car_VH) Audio->clip = Car_Engine;
  if (Truch_VH) Audio->clip = Truck_Engine;
  if (HeadTruck_VH) Audio->clip = HeadTruck_Engine;
  Audio->volume = volume_current;
  Audio->Play();
  Audio->loop = true;
}

void AudioSemiLoop::StopAudio() {
  if (!Audio) return;
  Audio->loop = false;
  Audio->Stop();
}

bool AudioSemiLoop::playing() const { return Audio && Audio->isPlaying(); }

void AudioSemiLoop::PlayBrakeSound() {
  if (!SFX_AudioSource || Car_VH) return;
  const auto& clip = Truch_VH ? MediumTruckBrakeClip : HeavyTruckBrakeClip;
  if ((Truch_VH || HeadTruck_VH) && clip) SFX_AudioSource->PlayOneShot(clip);
}

void AudioSemiLoop::FixedUpdate() {
  if (!EngineControl) return;
  const CarControl_Connect& car = *EngineControl;
  // The target pitch is 0.8 at IdleRPM, 1.4 halfway and 2.0 at MaxRPM.
  float target = (car.EngineRPM - car.IdleRPM) / (car.MaxRPM - car.IdleRPM) * 1.2f + 0.8f;
  // A 0.02 s step closes 20% of the gap; the clamp to 1 keeps long steps from overshooting the
  // target.
  float blend = std::clamp(engine().clock().fixedDeltaTime() * 10, 0.0f, 1.0f);
  if (Audio) Audio->pitch += (target - Audio->pitch) * blend;
  if (car.IsAirBraking) {
    // Remembered so the sound comes once, on the first step after release; with the ignition off
    // the flag is cleared silently.
    _wasBraking = true;
  } else if (_wasBraking) {
    if (car.IgnitionEngine) PlayBrakeSound();
    _wasBraking = false;
  }
}

void AudioSemiLoop::VisitRefs(RefVisitor& v) {
  v(Audio);
  v(SFX_AudioSource);
  v(EngineControl);
  v(FromStartVehicle);
}

}  // namespace tw
