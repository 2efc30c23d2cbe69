#pragma once
#include "platform/math/Vec3.h"

namespace tw {

enum class KeyCode {
  None,
  LeftControl,
  LeftShift,
  Escape,  // also the phone's back button
  Space,
  Return,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Alpha0,
  Z,
  G,
  F11,
  F3,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  W,
  A,
  S,
  D,
  Plus,   // also '=' (the same key unshifted) and the keypad's +
  Minus,  // also the keypad's -
  F1,
  Question,  // the '/' key that gives '?' with Shift
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One raw input happening, in screen pixels with the origin at the bottom left (y up).
struct InputEvent {
  enum class Type { PointerMove, PointerDown, PointerUp, Scroll, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
  Type type = Type::PointerMove;
  Vec2 position{};   // pointer or touch position
  int button = 0;    // 0 primary, 1 secondary, 2 middle
  KeyCode key = KeyCode::None;
  float scroll = 0;  // wheel steps, + away from the user
  int finger = 0;    // touch id
};

}  // namespace tw
