/*
 * Turns presses on the building screen into changes of pause, camera and fade state, keeping no
 * state of its own. Menu_Button pauses, stops the zoom and forbids drawing, which the canvas hub's
 * pause_Resume later undoes. Play_Button swaps the camera from PerspectivePan to Lerper2 and
 * starts the panel's fade-out, which failed_Resume reverses.
 */
#include "screens/Alternatif_RealButton1.h"

#include "camera/PerspectivePan.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "screens/AnimControl.h"
#include "screens/ButtonClick.h"
#include "screens/Go_HintPrefab.h"
#include "screens/Lerper2.h"
#include "screens/MoveParents.h"
#include "screens/PauseSystem.h"
#include "services/AudioManager.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* Alternatif_RealButton1::Methods() const {
  static const MethodTable table = MakeMethods<Alternatif_RealButton1>({{"Menu_Button", &Alternatif_RealButton1::Menu_Button},
                                                                        {"Undo_Button", &Alternatif_RealButton1::Undo_Button},
                                                                        {"hint_Button", &Alternatif_RealButton1::hint_Button},
                                                                        {"Play_Button", &Alternatif_RealButton1::Play_Button},
                                                                        {"OffDrag", &Alternatif_RealButton1::OffDrag}});
  return &table;
}

void Alternatif_RealButton1::Menu_Button() {
  World& world = gameObject()->world();
  PlayButtonClick(world);
  if (auto* pause = world.FindObjectOfType<PauseSystem>()) pause->SetPaused(true);
  if (Camera* cam = Camera::main(engine()))
    if (auto* pan = cam->gameObject()->GetComponent<PerspectivePan>()) pan->ZoomStop();
  if (BridgeSetup::Instance) BridgeSetup::Instance->NotAllowDraw();
}

void Alternatif_RealButton1::Undo_Button() { PlayButtonClick(gameObject()->world()); }

void Alternatif_RealButton1::hint_Button() {
  PlayButtonClick(gameObject()->world());
  auto* link = gameObject()->GetComponent<Go_HintPrefab>();
  if (!link || !link->HintPrefabs_Obj) return;
  if (auto* mover = link->HintPrefabs_Obj->GetComponent<MoveParents>()) mover->MoveChild();
}

void Alternatif_RealButton1::Play_Button() {
  World& world = gameObject()->world();
  BridgeSetup* setup = BridgeSetup::Instance;
  // Tested before the click sound, so a press without a stage or during a run is silent and
  // changes nothing.
  if (!setup || setup->OnOff2) return;
  PlayButtonClick(world);
  Camera* cam = Camera::main(engine());
  if (!cam) return;
  // Both components sit on the main camera; the pan goes off first so that it does not compete
  // with the flight.
  if (auto* pan = cam->gameObject()->GetComponent<PerspectivePan>()) pan->set_enabled(false);
  if (auto* lerp = cam->gameObject()->GetComponent<Lerper2>()) {
    lerp->set_enabled(true);
    lerp->Draw1();
  }
  // OnOff2 may still be off while the camera flies, so a second press can get this far; without
  // the Reversed test it would set normalizedTime back to 0 and restart the fade.
  if (GameObject* animPlay = world.Find("AnimPlay"))
    if (auto* anim = animPlay->GetComponent<AnimControl>(); anim && !anim->Reversed) anim->Reverse();
  // Addressed by its position among the children, so reordering them would hide a different
  // object.
  if (GameObject* block = ChildAt(world.Find("2N_RealButton2"), 5)) block->SetActive(false);
}

void Alternatif_RealButton1::OffDrag() {
  if (Camera* cam = Camera::main(engine()))
    if (auto* pan = cam->gameObject()->GetComponent<PerspectivePan>()) pan->ZoomStop();
}

}  // namespace tw
