/*
 * Turns the program's arguments into a CommandLine, or into nullopt with a reason, and holds the
 * help text. Parse walks the list once from left to right; a flag that takes a value pulls the
 * next argument through a small lambda, then numbers go through ParseInt or ParseDouble and stage
 * codes through StageCode::Parse. The first fault ends the walk, so one problem is reported at a
 * time. The rule that spans several flags is tested after the walk, which lets flags come in
 * whatever order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "shared/StageCode.h"

namespace tw {
namespace {

// The whole string must be the number: for "12x" from_chars stops at the x, so p is not the end
// and the result is false, though `out` already holds 12. Empty text, a leading space or plus
// sign, and values too large for int are refused too.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also reads "inf" and "nan". The isfinite test matters most for NaN, which would slip
// through a caller's range check because each comparison with it is false.
bool ParseDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// Returns a string literal, so the caller has nothing to free. The limits 1000000, 600 and 64 are
// typed out here, while Parse's errors build them from the constants: change kMaxFrames,
// kMaxSeconds or kMaxJobs and this text must follow.
const char* CommandLine::Usage() {
  return "usage: trusswork [flags]\n"
         "  (no flags)          open the game window at the menu\n"
         "  --headless          no window, no GL, no sound device\n"
         "  --frames N          run N frames (at most 1000000), then exit\n"
         "  --stage CODE        open stage CODE (1A .. 16H)\n"
         "  --solution FILE     draw the beams of FILE through scripted pointer input\n"
         "                      (in the window you watch it being drawn)\n"
         "  --run               then start the test run and drive the vehicle\n"
         "  --seconds S         length of the test run in game seconds (at most 600)\n"
         "  --beams             after the run, one line per beam: its peak load and colour\n"
         "  --reset             then return to building and report the pose error\n"
         "  --screenshot FILE   render one frame and write it as PNG (no display needed);\n"
         "                      with --solution and --run, the frame of the run's end screen\n"
         "  --data-dir DIR      keep the saved progress in DIR\n"
         "  --soak N            N build, run and reset cycles over 1A-1C in one process; reports leftovers and memory\n"
         "  --verbose           also print the developers' diagnostic lines\n"
         "  --progress          print the saved progress (stars, scores, map sums, total) as\n"
         "                      one JSON line (headless; after --run when given with it)\n"
         "  --make-pack DIR OUT write DIR's stages/ and solutions/ as the content pack OUT\n"
         "                      and print its SHA-256 (the digest to put beside its address)\n"
         "  --dev               developer buttons on the menu (give every stage its stars) and\n"
         "                      the developer's strip over the stage (F3 shows and hides it)\n"
         "  --check-all         check every stage: its reference solution (data/solutions)\n"
         "                      must finish with three stars, no bridge and its deck alone\n"
         "                      must fail; prints a table and a summary, exits 1 on a fault\n"
         "  --check CODE        the same check for one stage\n"
         "  --jobs N            runs at once for the checks (1 .. 64, default 1)\n"
         "  --author-hint CODE  open stage CODE in the window for drawing its hint, starting from\n"
         "                      the kept one: the bridge is kept as data/solutions/CODE.json\n"
         "                      after every change\n"
         "  --help              this text\n";
}

// `args` must leave out the program's own name: reading starts at index 0, and a word that is
// neither a flag nor a flag's value is refused as unknown. `error` is left untouched on success.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, so the loop's own step then passes it. A next argument that starts
    // with "--" counts as missing: "--stage --run" gives "--stage needs a value". A single dash is
    // let through, so "--frames -5" reaches the range check and gets its message. `a` still refers
    // to the flag after `i` moves.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      // Zero is accepted here, unlike for --soak, which starts at 1.
      if (!ParseInt(v, n) || n < 0 || n > kMaxFrames) {
        error = "--frames takes a whole number 0 … " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return std::nullopt;
      }
      cl.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseDouble(v, s) || s <= 0 || s > kMaxSeconds) {
        // The cast keeps the message at "600"; std::to_string on the double would print
        // "600.000000".
        error = "--seconds takes a number above 0 and at most " + std::to_string(static_cast<int>(kMaxSeconds)) +
                ", not '" + v + "'";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (a == "--soak") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, n) || n < 1 || n > kMaxFrames) {
        error = "--soak takes a whole number of cycles 1 … " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return std::nullopt;
      }
      cl.soak = n;
    } else if (a == "--stage") {
      // The value goes straight into `cl` before it is checked; a bad code does no harm, since the
      // return drops the whole of `cl`.
      if (!value(cl.stage)) return std::nullopt;
      if (!StageCode::Parse(cl.stage)) {
        error = "--stage takes a stage code 1A … 16H (no leading zero), not '" + cl.stage + "'";
        return std::nullopt;
      }
    } else if (a == "--solution") {
      if (!value(cl.solution)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (a == "--progress") {
      cl.progress = true;
      cl.headless = true;  // a tool's output: no window, no sound device
    } else if (a == "--run") {
      cl.run = true;
    } else if (a == "--make-pack") {
      // The || fills the folder first and the file second, and stops if the folder is missing. The
      // message set below replaces the lambda's, which would mention only one value.
      if (!value(cl.packDir) || !value(cl.packOut)) {
        error = "--make-pack needs a folder and a file: --make-pack DIR OUT";
        return std::nullopt;
      }
      cl.headless = true;
    } else if (a == "--dev") {
      cl.dev = true;
    } else if (a == "--reset") {
      cl.reset = true;
    } else if (a == "--verbose") {
      cl.verbose = true;
    } else if (a == "--beams") {
      cl.beams = true;
    } else if (a == "--check-all") {
      cl.checkAll = true;
    } else if (a == "--check") {
      if (!value(cl.checkStage)) return std::nullopt;
      if (!StageCode::Parse(cl.checkStage)) {
        error = "--check takes a stage code 1A … 16H (no leading zero), not '" + cl.checkStage + "'";
        return std::nullopt;
      }
    } else if (a == "--author-hint") {
      if (!value(cl.authorHint)) return std::nullopt;
      if (!StageCode::Parse(cl.authorHint)) {
        error = "--author-hint takes a stage code 1A … 16H (no leading zero), not '" + cl.authorHint + "'";
        return std::nullopt;
      }
      // Filling in the stage also meets the need of --run and --reset for one, checked after the
      // loop.
      cl.stage = cl.authorHint;
    } else if (a == "--jobs") {
      if (!value(v)) return std::nullopt;
      // Parses directly into the field, whose default of 1 stays when the flag is absent.
      if (!ParseInt(v, cl.jobs) || cl.jobs < 1 || cl.jobs > kMaxJobs) {
        error = "--jobs takes a whole number 1 … " + std::to_string(kMaxJobs) + ", not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      // Does not end the walk, so a faulty flag after --help still makes the parse fail.
      cl.help = true;
    } else {
      error = "unknown flag '" + a + "'";
      return std::nullopt;
    }
  }
  // Tested only once all flags are read, so "--run --stage 1A" is as good as "--stage 1A --run".
  if ((cl.run || cl.reset) && cl.stage.empty()) {
    error = "--run and --reset need --stage";
    return std::nullopt;
  }
  return cl;
}

}  // namespace tw
