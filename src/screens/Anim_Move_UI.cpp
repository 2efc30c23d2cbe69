/*
 * Handles one button action that finds the step layer by name when pressed, shows it and stores
 * its handlers.
 */
#include "screens/Anim_Move_UI.h"

#include "platform/engine/World.h"
#include "screens/Anim_UI.h"
#include "shared/ChildAt.h"

namespace tw {

void Anim_Move_UI::VisitRefs(RefVisitor& v) { v(animUI); }

const MethodTable* Anim_Move_UI::Methods() const {
  static const MethodTable table = MakeMethods<Anim_Move_UI>({{"To_UI", &Anim_Move_UI::To_UI}});
  return &table;
}

void Anim_Move_UI::To_UI() {
  GameObject* from = gameObject()->world().Find("From_tutorial");
  // Without that object the press changes nothing and animUI keeps its earlier value.
  if (!from) return;
  if (GameObject* steps = ChildAt(from, 0)) steps->SetActive(true);
  animUI.Reset(from->GetComponentInParent<Anim_UI>());
}

}  // namespace tw
