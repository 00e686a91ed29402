/*
 * Opens the FluidSynth shared library at run time and fills a table of function pointers by symbol
 * name, all or nothing. The outcome of the first call, success or null, is kept for the life of
 * the process.
 */
#include "engine/backend/fluidsynth/FluidSynthLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* kSoname = "libfluidsynth.so.3";

const FluidSynthLibrary* Open() {
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static FluidSynthLibrary library;
  bool complete = true;
#define EMBERGLEN_FLUID_BIND(name)                                                     \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  complete = complete && library.name;
  EMBERGLEN_FLUID_FUNCTIONS(EMBERGLEN_FLUID_BIND)
#undef EMBERGLEN_FLUID_BIND
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  // The handle stays open, because the table's pointers lead into the loaded library.
  return &library;
}

}  // namespace

const FluidSynthLibrary* FluidSynth() {
  static const FluidSynthLibrary* const library = Open();
  return library;
}

}  // namespace engine
