#pragma once
#include <string>
#include <vector>

namespace tw {

/// What a finished child process left: its exit code (-1 when it could not start or was
/// killed by a signal) and everything it wrote on stdout.
struct ChildResult {
  int exitCode = -1;
  std::string out;
};

/// Runs `argv[0]` with the arguments `argv` (no shell: every entry stays one argument),
/// waits for it and returns its stdout; its stderr goes nowhere.
ChildResult RunChild(const std::vector<std::string>& argv);

/// The path of the running program, so a tool can start copies of itself.
std::string SelfExecutable();

}  // namespace tw
