/*
 * Fetches a URL into a file on a worker thread of its own. The constructor starts Run, which has
 * curl pass the data to WriteBytes and the byte counts to a progress callback. That callback also
 * carries cancel_ back to curl, which is how the destructor stops a running transfer. Run sets
 * done_ last on each way out, after ok_ or error_ has its final value.
 */
#include "platform/net/Download.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace tw {
namespace {

struct Transfer {
  FILE* file = nullptr;
  Download* owner = nullptr;
  long long written = 0;
  long long maxBytes = 0;
  bool tooLarge = false;
};

size_t WriteBytes(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Counts the bytes as they arrive, which also covers a server that announces no size. With a
  // limit of 1000 and 900 written, a block of 100 fits and one of 101 is refused.
  if (t->written + static_cast<long long>(bytes) > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->written += static_cast<long long>(bytes);
  // A short write, as on a full disk, returns fewer bytes than given, and curl then ends with a
  // write error.
  return std::fwrite(data, 1, bytes, t->file);
}

void InitCurlOnce() {
  static std::once_flag once;
  // Global curl setup must run once before any handle is used, even when several downloads start
  // together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Download::Download(std::string url, std::string destination, Options options)
    : url_(std::move(url)), destination_(std::move(destination)), options_(options) {
  InitCurlOnce();
  // Started in the body, after the initializers for the URL, destination and options that Run
  // reads.
  worker_ = std::thread([this] { Run(); });
}

Download::~Download() {
  cancel_ = true;
  // Waits for Run to finish, since the worker uses this object until then; the wait lasts until
  // curl next calls the progress callback or ends by itself.
  if (worker_.joinable()) worker_.join();
}

float Download::progress() const {
  long long total = total_.load();
  // Stays 0 while the total is unknown; 50 of 200 bytes gives 0.25.
  return total > 0 ? std::min(1.0f, static_cast<float>(received_.load()) / static_cast<float>(total)) : 0.0f;
}

void Download::Run() {
  Transfer t;
  t.owner = this;
  t.maxBytes = options_.maxBytes;
  // Opening with "wb" empties an existing file before the transfer starts, so its old content is
  // lost even if the download fails.
  t.file = std::fopen(destination_.c_str(), "wb");
  if (!t.file) {
    error_ = "cannot write " + destination_;
    done_ = true;
    return;
  }
  CURL* curl = curl_easy_init();
  char curlError[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Redirects may not lead to file URLs, although the first URL may be one.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Makes HTTP answers of 400 and above fail, so an error page is not saved as the download.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for timeouts, which do not suit a worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options_.connectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Gives up when the speed stays below 1 byte per second for stallSeconds; a slow but moving
  // transfer has no overall time limit.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options_.stallSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only when this is switched off, and cancelling depends on it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                   +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
                     auto* d = static_cast<Download*>(user);
                     d->total_ = static_cast<long long>(total);
                     d->received_ = static_cast<long long>(now);
                     return d->cancel_.load() ? 1 : 0;  // non-zero aborts the transfer
                   });
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Buffered data may reach the disk only at closing, so a failure here also fails the download.
  bool closed = std::fclose(t.file) == 0;
  if (rc == CURLE_OK && closed) {
    ok_ = true;
  } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    error_ = "larger than " + std::to_string(options_.maxBytes) + " bytes";
  } else if (rc == CURLE_HTTP_RETURNED_ERROR) {
    error_ = "the server answered " + std::to_string(status);
  } else if (rc != CURLE_OK) {
    error_ = curlError[0] ? curlError : curl_easy_strerror(rc);
  } else {
    error_ = "cannot write " + destination_;
  }
  done_ = true;
}

}  // namespace tw
