#pragma once

#include <fluidsynth.h>

namespace engine {

#define EMBERGLEN_FLUID_FUNCTIONS(X)                                                                            \
  X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum)              \
  X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                       \
  X(fluid_synth_set_channel_type) X(fluid_synth_program_select) X(fluid_synth_write_float) X(fluid_synth_noteon) \
  X(fluid_synth_noteoff) X(fluid_synth_all_sounds_off)

// FluidSynth's functions, by their own names.
struct FluidSynthLibrary {
#define EMBERGLEN_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
  EMBERGLEN_FLUID_FUNCTIONS(EMBERGLEN_FLUID_MEMBER)
#undef EMBERGLEN_FLUID_MEMBER
};

// FluidSynth, opened by the first call rather than with the program: it and the sound servers'
// libraries it brings cost start-up time, and samples are only rendered behind the first frame,
// when the cache lacks them. None when it cannot be opened.
const FluidSynthLibrary* FluidSynth();

}  // namespace engine
