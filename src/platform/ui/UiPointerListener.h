#pragma once

namespace tw {

/// Mix-in for a component that wants raw pointer presses on its UI object (hold-to-drive
/// pedals, press-and-hold buttons). Derive a component from it as well as from Behaviour;
/// the UI system finds it by cast on the nearest object under the pointer that has one.
class UiPointerListener {
 public:
  virtual ~UiPointerListener() = default;
  virtual void OnUiPointerDown() {}
  /// The press that began on this object ended (wherever the pointer is now).
  virtual void OnUiPointerUp() {}
  /// Press and release both on this object.
  virtual void OnUiPointerClick() {}
};

}  // namespace tw
