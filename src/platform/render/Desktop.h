#pragma once
#include <string>

namespace tw {

/// The few desktop services the game uses: the clipboard, the per-user cache folder and the
/// desktop's opener for a folder. Kept beside the window because the clipboard is the
/// window system's.
class Desktop {
 public:
  /// Puts `text` on the clipboard; false when there is no video system to hold it.
  static bool SetClipboardText(const std::string& text);
  /// The clipboard's text, or "" when there is none.
  static std::string ClipboardText();
  /// "$XDG_CACHE_HOME/trusswork", else "$HOME/.cache/trusswork", else the system's temporary
  /// folder; created when missing. Empty when none can be made.
  static std::string CacheDir();
  /// Opens `path` with the desktop's opener (xdg-open) in the background. The path is one
  /// argument of the program, never part of a shell command. False when it cannot start.
  static bool Open(const std::string& path);
};

}  // namespace tw
