#pragma once
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"

namespace tw {

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

/// Pointer, touch and key state for the current frame, fed by the input sources.
/// Positions are screen pixels, origin bottom left. A button changes state at most once
/// per frame: a press and release in the same poll are spread over two frames, so
/// "went down this frame" is never missed.
class Input {
 public:
  void AddSource(InputSource* source) { sources_.push_back(source); }
  void RemoveSource(InputSource* source);

  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  Vec2 mousePosition() const { return mouse_; }
  /// Wheel steps this frame.
  float mouseScrollDelta() const { return scroll_; }

  bool GetKey(KeyCode k) const { return Index(k) < kKeys && keyHeld_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return Index(k) < kKeys && keyDown_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return Index(k) < kKeys && keyUp_[Index(k)]; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// True when any event (pointer move, button, wheel, key, touch) arrived this frame.
  bool anyEventThisFrame() const { return anyEvent_; }
  Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  // ----- driven by the engine -----
  void BeginFrame(double realTime, int frame);
  /// Feeds one event directly (window backends may push instead of being polled).
  void Push(const InputEvent& e) { queue_.push_back(e); }

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  /// Applies `e`; false when it would change something already changed this frame.
  bool Apply(const InputEvent& e);

  std::vector<InputSource*> sources_;
  std::deque<InputEvent> queue_;
  std::array<bool, 3> held_{}, down_{}, up_{}, changed_{};
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{}, keyChanged_{};
  Vec2 mouse_{};
  float scroll_ = 0;
  bool anyEvent_ = false;
  std::vector<Touch> touches_;
};

}  // namespace tw
