#pragma once

namespace emberglen::app {

// This process's memory as the kernel counts it, in kilobytes.
class ProcessMemory {
 public:
  // Resident now (/proc/self/statm); 0 where it cannot be read.
  static long CurrentResidentKb();
  // The most that was ever resident (getrusage), and never less than what is resident now.
  static long PeakResidentKb();
};

}  // namespace emberglen::app
