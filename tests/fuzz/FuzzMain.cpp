// The libFuzzer entry of a binary built from exactly one target file.
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Readers warn about every bad input; the fuzzer's own output is what matters.
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  emberglen::fuzz::Targets().front().run(data, size);
  return 0;
}
