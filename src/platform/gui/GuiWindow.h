#pragma once

namespace tw {

/// The full-screen, transparent ImGui window that Gui calls draw into.
class GuiWindow {
 public:
  static constexpr const char* kName = "##TrussworkGui";
  static void Begin();
  static void End();
  /// True between Begin and End (ImGui's current window is ours).
  static bool IsCurrent();
  /// GUI pixels → ImGui units (they differ on high-DPI screens).
  static float PixelToUnit();
};

}  // namespace tw
