/*
 * Clears the stage as a side effect of its own destruction: each tagged beam that has a Destroyer
 * is removed through it, then drawing is allowed again. The first instance to wake holds the
 * static pointer.
 */
#include "structure/DestroyBeam.h"

#include "construction/BridgeSetup.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "shared/Tags.h"

namespace tw {

DestroyBeam* DestroyBeam::Instance = nullptr;

void DestroyBeam::Awake() {
  if (!Instance) Instance = this;
  button.Reset(gameObject()->GetComponent<UiButton>());
  if (button) button->targetGraphic.Reset(gameObject()->GetComponent<UiImage>());
}

void DestroyBeam::OnDestroy() {
  // A second control going leaves the registered pointer alone, but still removes the beams below.
  if (Instance == this) Instance = nullptr;
  World& world = gameObject()->world();
  for (GameObject* beam : world.FindGameObjectsWithTag(Tags::kBBeam))
    if (auto* d = beam->GetComponent<Destroyer>()) d->DestroyObject();
  if (auto* setup = world.FindObjectOfType<BridgeSetup>()) setup->AllowDraw();
}

}  // namespace tw
