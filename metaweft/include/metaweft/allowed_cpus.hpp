#pragma once
// The number of CPUs this process may run on: its affinity mask (taskset, cgroup cpusets), not
// the machine's count, which std::thread::hardware_concurrency() gives. Header-only, so every
// program of the tree sizes its pools the same way.

#include <sched.h>

#include <cstddef>
#include <thread>

namespace metaweft {

inline std::size_t allowed_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<std::size_t>(n);
  }
  // A mask wider than cpu_set_t (over 1024 CPUs) or no answer: the machine's count.
  const unsigned hw = std::thread::hardware_concurrency();
  return hw > 0 ? hw : 1;
}

}  // namespace metaweft
