#pragma once

namespace emberglen::bench {

// CI runs every benchmark once in a short form (EMBERGLEN_BENCH_SHORT set and not empty): a few
// iterations over small inner loops, enough to show that each still runs through to its figures.
bool IsShortForm();

// `full` for a measurement, `brief` in the short form.
template <typename Count>
Count Sized(Count full, Count brief) {
  return IsShortForm() ? brief : full;
}

}  // namespace emberglen::bench
