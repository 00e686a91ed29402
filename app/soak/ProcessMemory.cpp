#include "app/soak/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace emberglen::app {

long ProcessMemory::CurrentResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0;
  long residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0;
  return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long ProcessMemory::PeakResidentKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return CurrentResidentKb();
  // The kernel's high-water mark trails the exact resident count by its per-CPU batches, so a
  // process whose memory only grows could report a peak below what it holds now.
  return std::max<long>(usage.ru_maxrss, CurrentResidentKb());  // kilobytes on Linux
}

}  // namespace emberglen::app
