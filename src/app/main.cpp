#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = tw::CommandLine::Parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "trusswork: %s\n%s", error.c_str(), tw::CommandLine::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(tw::CommandLine::Usage(), stdout);
    return 0;
  }
  // Failures are reported where they happen; this is the last word for one that was not,
  // so a player sees a reason instead of an abort.
  try {
    tw::Log::SetVerbose(cl->verbose);
  return tw::RunApp(*cl);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trusswork: stopped by an unexpected error: %s\n", e.what());
    return 1;
  }
}
