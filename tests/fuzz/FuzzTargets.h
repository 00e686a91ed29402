#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace emberglen::fuzz {

// One reader's fuzz entry: any bytes in, no crash, hang or sanitizer report out.
using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also its corpus folder, tests/fuzz/corpus/<name>
  Entry run;
};

std::vector<Target>& Targets();

struct Registration {
  Registration(const char* name, Entry run) { Targets().push_back({name, run}); }
};

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace emberglen::fuzz

// Defines and registers a target: EMBERGLEN_FUZZ_TARGET(chart) { ... data, size ... }
#define EMBERGLEN_FUZZ_TARGET(name)                                                     \
  static void FuzzTarget_##name(const uint8_t* data, size_t size);                      \
  static const ::emberglen::fuzz::Registration kFuzzRegistration_##name(#name, FuzzTarget_##name); \
  static void FuzzTarget_##name([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t size)
