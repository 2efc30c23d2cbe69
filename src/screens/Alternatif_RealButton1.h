#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The building screen's button hub: pause, undo's click, the hint and Play. Targets are looked up
/// when a button is pressed, so a press right after a stage opens works too.
class Alternatif_RealButton1 : public Behaviour<Alternatif_RealButton1> {
 public:
  /// Opens the pause screen.
  void Menu_Button();
  void Undo_Button();
  /// While a hint is authored, turns the bridge drawn so far into the hint picture (`MoveParents`
  /// of the object its `Go_HintPrefab` names); in a player's run only the click.
  void hint_Button();
  /// Starts the flight to the test-run view; the test run starts on the way.
  void Play_Button();
  void OffDrag();
  const MethodTable* Methods() const override;
};

}  // namespace tw
