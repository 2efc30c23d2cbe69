#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace tw::test {

/// A new folder of its own under /tmp (so tests running at the same time never share one),
/// removed with everything in it when the test ends.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tw-test") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  bool made() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tw::test
