#pragma once
#include <string_view>

#include "platform/math/Color.h"

namespace tw {

/// The immediate-mode debug GUI that components call from OnGUI(). Rectangles are in
/// GUI coordinates: pixels, origin at the TOP left, y down (unlike Input's screen points).
/// Outside a drawn GUI pass (headless runs, or no window) every call does nothing:
/// Button returns false and Toggle returns the value it was given.
class Gui {
 public:
  /// A filled panel with `text` centred at its top.
  static void Box(Rect rect, std::string_view text = {});
  /// Text at the rectangle's top left, clipped to it.
  static void Label(Rect rect, std::string_view text);
  /// True in the pass in which the button was clicked.
  static bool Button(Rect rect, std::string_view text);
  /// A check box with its label; returns the new value.
  static bool Toggle(Rect rect, bool value, std::string_view text);
  /// True while the pointer is over (or pressing) a GUI control, so the game can leave
  /// that click to the GUI.
  static bool WantsPointer();
  /// Whether GUI calls draw right now (inside a drawn GUI pass).
  static bool IsDrawing();
};

}  // namespace tw
