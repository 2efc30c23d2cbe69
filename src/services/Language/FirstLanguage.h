#pragma once
#include "platform/engine/Component.h"

namespace tw {

class World;

/// The first-run prompt: shown until the player confirms a language once ("language" = 1).
class FirstLanguage : public Behaviour<FirstLanguage> {
 public:
  static FirstLanguage* Build(World& world);
  void confirm();
  void Awake() override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
