/*
 * Sends each log line to the installed sink, or to the terminal when there is none. Debug, Info
 * and Error all go through Write, which holds one mutex so that lines from several threads do not
 * mix. Level filtering and mark-up removal happen only in WriteToTerminal, so a custom sink
 * receives debug lines and raw tags too.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tw {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_infoToStderr = false;
bool g_verbose = false;

void Write(Log::Level level, std::string_view line) {
  // The lock is held while the sink runs, so a sink must not log or call SetSink itself.
  std::lock_guard lock(g_mutex);
  if (g_sink)
    g_sink(level, line);
  else
    Log::WriteToTerminal(level, line);
}
}  // namespace

void Log::Debug(std::string_view line) { Write(Level::Debug, line); }
void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  // Passing an empty sink brings back terminal output; the returned one can be put back later.
  return std::exchange(g_sink, std::move(sink));
}

void Log::SetInfoToStderr(bool on) { g_infoToStderr = on; }
void Log::SetVerbose(bool on) { g_verbose = on; }
bool Log::verbose() { return g_verbose; }

void Log::WriteToTerminal(Level level, std::string_view line) {
  if (level == Level::Debug && !g_verbose) return;
  std::string text = StripMarkup(line);
  FILE* out = (level != Level::Info || g_infoToStderr) ? stderr : stdout;
  std::fprintf(out, "%s%s\n", level == Level::Error ? "error: " : "", text.c_str());
  std::fflush(out);
}

std::string Log::StripMarkup(std::string_view line) {
  // Removes rich-text tags such as <color=yellow>, </color>, <b>, </b>.
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<') {
      size_t close = line.find('>', i);
      // With no closing bracket the tag is empty and matches nothing, so "a < b" keeps its "<".
      std::string_view tag = close == std::string_view::npos ? std::string_view{} : line.substr(i + 1, close - i - 1);
      // Prefix matches cover tags that carry a value, such as color=red or size=20.
      bool markup = tag.starts_with("color") || tag.starts_with("/color") || tag == "b" || tag == "/b" ||
                    tag == "i" || tag == "/i" || tag.starts_with("size") || tag.starts_with("/size");
      if (markup) {
        // Continues after the ">", so "<b>Hi</b>" becomes "Hi".
        i = close;
        continue;
      }
    }
    out.push_back(line[i]);
  }
  return out;
}

}  // namespace tw
