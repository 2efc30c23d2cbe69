/*
 * Places and shows an effect object, then polls the setup each frame and hides it once OnOff2 is
 * off. With no setup instance, the next Update hides it.
 */
#include "structure/ExplosionScript.h"

#include "construction/BridgeSetup.h"

namespace tw {

void ExplosionScript::Explode() {
  if (target) transform().set_position(target->transform().position() + offset);
  if (ExpObject) ExpObject->SetActive(true);
  _active = true;
}

void ExplosionScript::ResetExplode() {
  if (ExpObject) ExpObject->SetActive(false);
  _active = false;
}

void ExplosionScript::Update() {
  if (_active && !(BridgeSetup::Instance && BridgeSetup::Instance->OnOff2)) ResetExplode();
}

}  // namespace tw
