// A sample cache file of any bytes under the fingerprint its seeds were written with.
#include "song/SampleCacheFile.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(sample_cache) {
  emberglen::SampleCacheFile::Parse(emberglen::fuzz::Text(data, size), "fuzz");
}
