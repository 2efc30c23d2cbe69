#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace tw::test {

/// A server that sends any file slowly: 40 pieces 60 ms apart, with its full length announced
/// (slow enough that even a sanitized build's frames see it arrive).
inline const char* kSlowHttpServer = R"(
import http.server, os, sys, time
class Slow(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        data = open(os.path.join(sys.argv[2], self.path.lstrip('/')), 'rb').read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        step = len(data) // 40 + 1
        for i in range(0, len(data), step):
            self.wfile.write(data[i:i + step]); self.wfile.flush(); time.sleep(0.06)
http.server.HTTPServer(('127.0.0.1', int(sys.argv[1])), Slow).serve_forever()
)";

/// `python3 -m http.server` (or, `slow`, the server above) on 127.0.0.1 serving `dir`
/// (loopback only), for tests of what the game downloads; its request log goes to `log`.
class LocalHttpServer {
 public:
  LocalHttpServer(const std::filesystem::path& dir, const std::filesystem::path& log, bool slow = false)
      : port_(FreePort()) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen(log.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      std::string port = std::to_string(port_);
      if (slow)
        ::execlp("python3", "python3", "-c", kSlowHttpServer, port.c_str(), dir.c_str(), nullptr);
      else
        ::execlp("python3", "python3", "-m", "http.server", port.c_str(), "--bind", "127.0.0.1", "--directory",
                 dir.c_str(), nullptr);
      ::_exit(127);
    }
    // Up to 12 s: on a loaded machine, and under the sanitizers' preloaded runtime, Python can
    // take several seconds to start; the wait ends the moment the server accepts.
    for (int i = 0; i < 600 && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~LocalHttpServer() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& file) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }
  bool up() const { return Accepts(port_); }

  /// A loopback port nothing listens on now.
  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }
  static bool Accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

}  // namespace tw::test
