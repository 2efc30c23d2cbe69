/*
 * Starts the built program through the shell, waits for it to end and hands back its exit code and
 * both output streams, with two helpers to read JSON lines from the text. A test passes the
 * captured stdout to PhaseLine and the line it gets to Field. A miss is reported by value:
 * PhaseLine gives an empty string, and Field turns that into -1e30.
 */
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tw::test {

/// Runs the real program with `args`, stdout captured (stderr kept apart in `err`).
struct Run {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline Run RunTrusswork(const std::string& args, const std::string& env = "") {
  std::string errFile = std::string(::testing::TempDir()) + "tw-stderr-" + std::to_string(::getpid()) + ".txt";
  // The shell reads `env` as assignments such as NAME=value before the command, and splits `args`
  // at spaces.
  std::string cmd = env + " " TRUSSWORK_BINARY " " + args + " 2>" + errFile;
  Run r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* e = std::fopen(errFile.c_str(), "r")) {
    while ((n = std::fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
    std::fclose(e);
  }
  std::remove(errFile.c_str());
  return r;
}

/// The line of `out` that contains `"phase":"<phase>"`.
inline std::string PhaseLine(const std::string& out, const std::string& phase) {
  std::string key = "\"phase\":\"" + phase + "\"";
  size_t at = out.find(key);
  if (at == std::string::npos) return {};
  size_t begin = out.rfind('\n', at);
  size_t end = out.find('\n', at);
  // With no newline before the match, `begin` is npos and end - begin - 1 wraps round to exactly
  // `end`, the right length from 0.
  return out.substr(begin == std::string::npos ? 0 : begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
}

/// The number after `"key":` in a JSON line (true/false read as 1/0).
inline double Field(const std::string& line, const std::string& key) {
  size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e30;
  // The 3 covers the two quotes and the colon around the key.
  std::string rest = line.substr(at + key.size() + 3);
  if (rest.rfind("true", 0) == 0) return 1;
  if (rest.rfind("false", 0) == 0) return 0;
  return std::stod(rest);
}

}  // namespace tw::test
