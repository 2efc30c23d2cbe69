#pragma once
#include "platform/engine/Component.h"
#include "platform/render/ParticleEmitter.h"

namespace tw {

/// Keeps an effect going: one particle of its object's emitter when made, one every frame.
class ParticleCall : public Behaviour<ParticleCall> {
 public:
  void Start() override { Emit(); }
  void Update() override { Emit(); }

 private:
  void Emit() {
    if (auto* e = gameObject()->GetComponent<ParticleEmitter>()) e->Emit(1);
  }
};

}  // namespace tw
