#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/SampleRenderer.h"

namespace engine {

// SampleRenderer on FluidSynth: one synth with reverb and chorus off, samples loaded only for the
// presets a render asks for, so opening the General MIDI font costs its preset headers alone.
class FluidSynthRenderer final : public SampleRenderer {
 public:
  static std::unique_ptr<FluidSynthRenderer> Open(const std::filesystem::path& soundfont, std::string* error);
  ~FluidSynthRenderer() override;
  FluidSynthRenderer(const FluidSynthRenderer&) = delete;
  FluidSynthRenderer& operator=(const FluidSynthRenderer&) = delete;

  std::vector<float> RenderPhrase(int bank, int program, std::span<const PhraseNote> notes, float length) override;

 private:
  struct Synth;
  explicit FluidSynthRenderer(std::unique_ptr<Synth> synth);
  std::unique_ptr<Synth> synth_;
};

}  // namespace engine
