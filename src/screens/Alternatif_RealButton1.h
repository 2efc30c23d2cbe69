#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The building screen's button hub: pause, undo's click and Play. Targets are looked up
/// when a button is pressed, so a press right after a stage opens works too.
class Alternatif_RealButton1 : public Behaviour<Alternatif_RealButton1> {
 public:
  /// Opens the pause screen.
  void Menu_Button();
  void Undo_Button();
  /// Starts the flight to the test-run view; the test run starts on the way.
  void Play_Button();
  void OffDrag();
  const MethodTable* Methods() const override;
};

}  // namespace tw
