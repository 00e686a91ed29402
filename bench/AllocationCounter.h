#pragma once

#include <cstddef>

namespace emberglen::bench {

// Heap allocations made by this process so far (counted by the replaced global operator new).
size_t AllocationCount();

}  // namespace emberglen::bench
