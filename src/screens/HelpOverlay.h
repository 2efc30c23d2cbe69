#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class World;

/// The controls sheet: a panel listing what the mouse, keys and touch do on this screen.
/// F1 or ? (and the "?" button) open and close it; Esc closes it where the screen has no
/// other use for Esc while it is open.
class HelpOverlay : public Behaviour<HelpOverlay> {
 public:
  // ----- template -----
  Ref<GameObject> panel;
  bool closeOnEscape = true;

  bool isOpen() const { return panel && panel->activeSelf(); }
  void Toggle();
  void Open();
  void Close();
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(panel); }
  const MethodTable* Methods() const override;

  /// The sheet on its own canvas (above the screen's others), closed, with a "Close"
  /// button; its "?" button at `buttonAt` (canvas units from the top-right corner) on a
  /// canvas under the screen's modal panels.
  static HelpOverlay* Build(World& world, const std::string& title, const std::vector<std::string>& lines, Vec2 buttonAt);
};

}  // namespace tw
