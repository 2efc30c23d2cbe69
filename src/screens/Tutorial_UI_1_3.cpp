/*
 * Switches between three intro panels through Show, which the named CallTutor methods call, until
 * EndTutor hides them all and passes control to the animation.
 */
#include "screens/Tutorial_UI_1_3.h"

#include "screens/Anim_Control.h"
#include "screens/ButtonClick.h"

namespace tw {

const MethodTable* Tutorial_UI_1_3::Methods() const {
  static const MethodTable table = MakeMethods<Tutorial_UI_1_3>({
      {"CallTutor1", &Tutorial_UI_1_3::CallTutor1},
      {"CallTutor2", &Tutorial_UI_1_3::CallTutor2},
      {"CallTutor3", &Tutorial_UI_1_3::CallTutor3},
      {"EndTutor", &Tutorial_UI_1_3::EndTutor},
  });
  return &table;
}

void Tutorial_UI_1_3::VisitRefs(RefVisitor& v) {
  v(Tutor1);
  v(Tutor2);
  v(Tutor3);
  v(animControl);
}

void Tutorial_UI_1_3::Show(int panel) {
  PlayButtonClick(gameObject()->world());
  Ref<GameObject>* panels[] = {&Tutor1, &Tutor2, &Tutor3};
  // Panels count from 1, so Show(2) turns on Tutor2 (i = 1), and Show(0) matches none and hides
  // all three; an unset panel is skipped.
  for (int i = 0; i < 3; ++i)
    if (*panels[i]) (*panels[i])->SetActive(i + 1 == panel);
}

int Tutorial_UI_1_3::Shown() const {
  const Ref<GameObject>* panels[] = {&Tutor1, &Tutor2, &Tutor3};
  for (int i = 0; i < 3; ++i)
    if (*panels[i] && (*panels[i])->activeSelf()) return i + 1;
  return 0;
}

void Tutorial_UI_1_3::EndTutor() {
  Show(0);
  if (animControl) animControl->changeFirst();
}

}  // namespace tw
