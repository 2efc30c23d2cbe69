#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class GameObject;

/// Puts the shared language button and window into a stage: the stage's own language
/// button (child 5 of child 0 of the pause display, child 2 of "D_CanvasDisp") is hidden
/// and the shared one takes its place on the pause display; a stage-local localization
/// object ("LeanLocalization") is removed, since the language is the game's, not the stage's.
class KoreksiLanguage : public Behaviour<KoreksiLanguage> {
 public:
  Ref<GameObject> ButtonLangOff;  ///< the stage's own button, found at creation

  void Awake() override;
  void VisitRefs(RefVisitor& v) override { v(ButtonLangOff); }
};

}  // namespace tw
