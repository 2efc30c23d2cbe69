/*
 * Gives a dialog a stretched dim image as its preceding sibling, plus a component that shows and
 * hides that image with the dialog; a dialog without a parent gets neither.
 */
#include "services/DialogShade.h"

#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tw {

void DialogShade::Add(GameObject& dialog) {
  Transform* parent = dialog.transform().parent();
  if (!parent) return;
  UiImage* dim = UiFactory::CreateImage(*parent, dialog.name() + " Shade", {0, 0}, {0, 0}, {0, 0, 0, 0.55f});
  dim->gameObject()->GetComponent<UiRect>()->Stretch();
  dim->transform().SetSiblingIndex(dialog.transform().GetSiblingIndex());  // drawn just before the dialog
  auto* follow = dialog.AddComponent<DialogShade>();
  follow->shade.Reset(dim->gameObject());
  // An enable callback during AddComponent finds no shade yet, so the state is matched here.
  follow->Show(dialog.activeSelf());
}

}  // namespace tw
