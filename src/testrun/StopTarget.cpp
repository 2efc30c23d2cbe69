/*
 * Moves the stop-target light to this object's world position once, in Awake; without such a light
 * nothing happens.
 */
#include "testrun/StopTarget.h"

#include "platform/engine/World.h"
#include "testrun/TestRunNames.h"

namespace tw {

void StopTarget::Awake() {
  if (GameObject* light = gameObject()->world().Find(TestRunNames::kStopTarget))
    light->transform().set_position(transform().position());
}

}  // namespace tw
