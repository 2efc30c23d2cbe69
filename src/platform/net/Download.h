#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tw {

/// One file fetched in the background: http, https (certificates and host names checked) or
/// file addresses, nothing else, also not through a redirect. The bytes go to `destination`
/// as they arrive; a transfer that fails (an HTTP error status, a refused connection, a
/// transfer cut short, more than `maxBytes`) leaves `ok()` false with a one-line reason.
/// Destroying a running download cancels it and waits for its thread.
class Download {
 public:
  struct Options {
    long long maxBytes = 64ll << 20;  ///< bytes; a larger file is refused
    long connectSeconds = 15;         ///< s to connect
    long stallSeconds = 30;           ///< s without a byte before giving up
  };

  Download(std::string url, std::string destination, Options options);
  ~Download();
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  bool done() const { return done_.load(); }
  /// 0 … 1 once the size is known (0 before).
  float progress() const;
  /// Valid once done.
  bool ok() const { return done_ && ok_; }
  const std::string& error() const { return error_; }

 private:
  void Run();
  std::string url_, destination_;
  Options options_;
  std::atomic<long long> received_{0}, total_{0};
  std::atomic<bool> cancel_{false}, done_{false};
  bool ok_ = false;    // written by the worker before done_
  std::string error_;  // written by the worker before done_
  std::thread worker_;
};

}  // namespace tw
