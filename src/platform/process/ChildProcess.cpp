/*
 * Starts a program with its stdout tied to a pipe, drains the pipe to its end and only then
 * collects the exit status. The order matters: a child that has filled the pipe blocks until
 * someone reads, so waiting first could hang both sides.
 */
#include "platform/process/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

extern char** environ;

namespace tw {

ChildResult RunChild(const std::vector<std::string>& argv) {
  ChildResult result;
  if (argv.empty()) return result;
  int pipeFds[2];
  // O_CLOEXEC keeps the original pipe ends out of the child; the copy that dup2 makes on stdout
  // does not inherit the flag and survives the exec.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // The parent's write end has to be closed by now, or the read loop would never see end of file.
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return result;
  }
  std::array<char, 4096> buf{};
  for (;;) {
    ssize_t n = ::read(pipeFds[0], buf.data(), buf.size());
    if (n > 0) {
      result.out.append(buf.data(), static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string SelfExecutable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace tw
