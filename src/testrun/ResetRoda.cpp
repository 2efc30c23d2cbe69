/*
 * Pins a loose part to the world pose it had at Start while the Run toggle is off, and leaves it
 * to physics while it is on. Update writes the pose again every frame, so the part is back as soon
 * as Run goes off.
 */
#include "testrun/ResetRoda.h"

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "testrun/SingleBar.h"
#include "testrun/TestRunNames.h"

namespace tw {

void ResetRoda::VisitRefs(RefVisitor& v) {
  v(StartScript);
  v(StartButton);
  v(rb);
}

void ResetRoda::Start() {
  originalPosition = transform().position();
  originalRotation = transform().rotation();
  StartButton.Reset(gameObject()->world().Find(TestRunNames::kStartChild));
  StartScript.Reset(StartButton ? StartButton->GetComponent<SingleBar>() : nullptr);
  rb.Reset(gameObject()->GetComponent<Rigidbody>());
  if (rb) rb->set_mass(Mass);
}

void ResetRoda::Update() {
  if (!rb) return;
  // A missing toggle counts as off, so the part stays pinned.
  bool run = StartScript && StartScript->Active;
  if (run) {
    rb->set_isKinematic(false);
    return;
  }
  transform().set_position(originalPosition);
  transform().set_rotation(originalRotation);
  rb->set_isKinematic(true);
}

}  // namespace tw
