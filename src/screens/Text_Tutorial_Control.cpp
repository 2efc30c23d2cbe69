/*
 * Switches the lesson texts by list position, passing over empty entries, and reads the shown
 * index back from the objects' active flags.
 */
#include "screens/Text_Tutorial_Control.h"

namespace tw {

void Text_Tutorial_Control::ChangeText(int TargetTextInt) {
  for (size_t i = 0; i < TutorText.size(); ++i)
    if (TutorText[i]) TutorText[i]->SetActive(static_cast<int>(i) == TargetTextInt);
}

int Text_Tutorial_Control::Shown() const {
  for (size_t i = 0; i < TutorText.size(); ++i)
    if (TutorText[i] && TutorText[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace tw
