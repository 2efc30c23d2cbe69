#include "app/WindowRunner.h"

#include "platform/log/Log.h"

namespace tw {

// Placeholder until the window backend lands.
int RunWindowed(Engine&, const CommandLine&) {
  Log::Error("This build has no window backend yet; run with --headless.");
  return 1;
}

int TakeScreenshot(Engine&, const CommandLine&) {
  Log::Error("This build has no renderer yet; screenshots are not available.");
  return 1;
}

}  // namespace tw
