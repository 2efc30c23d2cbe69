#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tw {

/// The platform's log levels. Debug lines are the developers' diagnostics, shown on the
/// terminal only with --verbose; info lines are for the player or designer; errors always.
/// Lines keep the colour mark-up the game writes ("<color=red>…</color>"); the terminal
/// sink strips it.
class Log {
 public:
  enum class Level { Debug, Info, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  /// Replaces where lines go (tests capture them); returns the previous sink.
  static Sink SetSink(Sink sink);
  /// The default sink: info to stdout (or stderr, see below), errors to stderr; mark-up removed.
  static void WriteToTerminal(Level level, std::string_view line);
  /// Silences info lines on the terminal (headless tools print JSON on stdout).
  static void SetInfoToStderr(bool on);
  /// Shows debug lines on the terminal (--verbose).
  static void SetVerbose(bool on);
  static bool verbose();
  static std::string StripMarkup(std::string_view line);
};

}  // namespace tw
