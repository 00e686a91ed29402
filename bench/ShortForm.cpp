#include "bench/ShortForm.h"

#include <cstdlib>

namespace emberglen::bench {

bool IsShortForm() {
  // Read once: benchmarks are registered, with their iteration counts, before main runs.
  static const bool shortForm = [] {
    const char* value = std::getenv("EMBERGLEN_BENCH_SHORT");
    return value && *value;
  }();
  return shortForm;
}

}  // namespace emberglen::bench
