#include "app/soak/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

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
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace emberglen::app
