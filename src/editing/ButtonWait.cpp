/*
 * Disables ButtonTarget and rewrites the text on its child 0. Nothing here reverses this: the
 * button stays disabled, with the new text and font size, until other code changes them.
 */
#include "editing/ButtonWait.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace tw {

const MethodTable* ButtonWait::Methods() const {
  static const MethodTable table = MakeMethods<ButtonWait>({{"Wait", &ButtonWait::Wait}});
  return &table;
}

void ButtonWait::Wait() {
  if (!ButtonTarget) return;
  ButtonTarget->interactable = false;
  if (Transform* label = ButtonTarget->transform().GetChild(0))
    if (auto* text = label->gameObject()->GetComponent<UiText>()) {
      text->set_text(TextWait);
      text->fontSize = SizeFont;
    }
}

}  // namespace tw
