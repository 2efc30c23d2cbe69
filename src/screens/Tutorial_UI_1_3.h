#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Anim_Control;

/// The lesson's three intro panels, one at a time; the last one's button starts the steps.
class Tutorial_UI_1_3 : public Behaviour<Tutorial_UI_1_3> {
 public:
  // ----- template -----
  Ref<GameObject> Tutor1, Tutor2, Tutor3;
  Ref<Anim_Control> animControl;

  void CallTutor1() { Show(1); }
  void CallTutor2() { Show(2); }
  void CallTutor3() { Show(3); }
  /// Hides the panels and starts the first step.
  void EndTutor();
  /// The panel shown (1..3), or 0.
  int Shown() const;

  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Show(int panel);
};

}  // namespace tw
