#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class HelpOverlay;
class MenuSwipe_button;

/// The menu's keys and its quit prompt: Esc closes the help sheet or the prompt, or else
/// asks whether to quit; the arrow keys (and A / D) page through the maps.
class MenuBack : public Behaviour<MenuBack> {
 public:
  // ----- template -----
  Ref<GameObject> QuitPrompt;
  Ref<HelpOverlay> Help;
  Ref<MenuSwipe_button> Carousel;

  // ----- run-time state -----
  bool quitAsked = false;  ///< the player confirmed quitting

  void Update() override;
  void OpenPrompt();
  void ClosePrompt();
  /// Closes the window (the game's main loop ends at the end of the frame).
  void Quit();
  void VisitRefs(RefVisitor& v) override {
    v(QuitPrompt);
    v(Help);
    v(Carousel);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
