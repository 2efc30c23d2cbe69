#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// The program's flags. The same code runs the window, tests, tools and benchmarks.
struct CommandLine {
  // Past these a number is a typo, not a wish: a run that long would look like a hang.
  static constexpr int kMaxFrames = 1000000;
  static constexpr double kMaxSeconds = 600;
  static constexpr int kMaxJobs = 64;

  bool headless = false;
  std::optional<int> frames;         // --frames N: run N frames, then exit
  std::string stage;                 // --stage CODE
  std::string solution;              // --solution FILE
  bool run = false;                  // --run
  std::optional<double> seconds;     // --seconds S
  bool reset = false;                // --reset
  bool beams = false;                // --beams: per-beam report after the run
  std::string screenshot;            // --screenshot FILE
  std::string dataDir;               // --data-dir DIR (the store)
  std::optional<int> soak;           // --soak N: N build-run-reset cycles over 1A–1C
  bool progress = false;             // --progress: print the saved progress as one JSON line
  bool dev = false;                  // --dev: developer actions on the menu, the strip over the stage
  bool checkAll = false;             // --check-all: run every stage's reference and wrong bridges
  std::string authorHint;            // --author-hint CODE: draw CODE's hint, kept as its solution file
  std::string checkStage;            // --check CODE: the same for one stage
  int jobs = 1;                      // --jobs N: runs at once for the checks
  std::string packDir, packOut;      // --make-pack DIR OUT: write a content pack, print its digest
  bool help = false;
  bool verbose = false;  ///< developers' diagnostics on the terminal

  /// Parses argv; on failure returns nullopt and puts a one-line reason in `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace tw
