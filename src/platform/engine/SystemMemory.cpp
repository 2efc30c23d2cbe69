/*
 * Reads /proc/meminfo as pairs of key and number until MemTotal turns up, and converts its
 * kibibytes to megabytes.
 */
#include "platform/engine/SystemMemory.h"

#include <fstream>
#include <string>

namespace tw {

int SystemMemoryMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kib = 0;
  while (in >> key >> kib) {
    if (key == "MemTotal:") return static_cast<int>(kib / 1024);
    in.ignore(256, '\n');
  }
  return 0;
}

}  // namespace tw
