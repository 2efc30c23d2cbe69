#pragma once

namespace tw {

/// The machine's physical memory in megabytes (Linux: MemTotal of /proc/meminfo);
/// 0 when it cannot be read.
int SystemMemoryMegabytes();

}  // namespace tw
