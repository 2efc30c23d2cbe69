#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class ButtonColor;
class UiText;

/// Opens a stage button when the stage before it has at least one star: for B … H the
/// previous letter of the same map, for A the code in `KodeOnlyA` (normally the last stage of
/// the previous map; empty = always open, the first stage of the game). A stage whose file
/// is not shipped yet stays closed and says so.
class InteractableButton : public Behaviour<InteractableButton> {
 public:
  // ----- template -----
  Ref<ButtonColor> BaseButton;  ///< the page's map group
  char Kode = 'A';              ///< which letter this button is (KodeA … KodeH)
  std::string KodeOnlyA;        ///< the code that opens the A button
  Ref<GameObject> LockedMark;   ///< shown while the button is closed
  Ref<UiText> LockedText;       ///< "Locked" or "Coming soon"

  // ----- run-time state -----
  std::string KodeMap;  ///< the code consulted
  bool open = false;

  /// After the map group formed its codes (its Awake).
  void Start() override { Refresh(); }
  void Refresh();
  /// Closes the button whatever the stars say (a card whose own code is unusable).
  void ForceLocked(const std::string& why);
  /// Opens the button whatever the stars say (a stage not shipped yet still stays closed).
  void ForceOpen();
  void VisitRefs(RefVisitor& v) override;

 private:
  void Show(bool isOpen, const std::string& why);
  std::string forcedWhy_;  // non-empty: closed whatever the stars say
  bool forcedOpen_ = false;  // open whatever the stars say
};

}  // namespace tw
